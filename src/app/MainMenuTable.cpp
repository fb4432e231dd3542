/*
 * Holds the main window's commands as three constant tables and hands them out as read-only spans.
 * The menu table is the centre: its Item rows pair a name with the routine to run, and the button
 * and popup rows refer to those names in `runs` instead of repeating the routine. menuRow turns
 * such a name back into its row. The names are plain strings, so the compiler does not notice a
 * reference left behind by a rename: change the item's row, the rows that run it, any lookup by
 * name elsewhere and, for shared insert routines, the MenuMarkup entry together.
 */
#include "MainMenuTable.h"

#include "Main.h"
#include "MainCommands.h"
#include "markup/Otsikot.h"
#include "markup/akklink.h"
#include "markup/base.h"
#include "markup/body.h"
#include "markup/jtetonlista.h"
#include "markup/jtettylista.h"
#include "markup/kehykset.h"
#include "markup/kuva.h"
#include "markup/lomake.h"
#include "markup/marquee.h"
#include "markup/meta.h"
#include "markup/range.h"
#include "markup/taani.h"
#include "markup/tab.h"
#include "markup/taulukko.h"
#include "markup/tauotsikko.h"
#include "markup/tausol.h"
#include "markup/tauti.h"
#include "markup/tayttoruutu.h"
#include "markup/tekstialue.h"
#include "markup/totsikko.h"
#include "markup/valinta.h"
#include "markup/valiviiva.h"
#include "projects/Unit2.h"
#include "projects/ptiedot.h"
#include "projects/uusip.h"
#include "settings/asetukset.h"
#include "templates/ohjattu.h"
#include "tietoja.h"

namespace MainMenuTable {

namespace {

using namespace MainCommands;

// One-letter forms of the row kinds, to keep the table's columns narrow. They sit in the unnamed
// namespace and so stay inside this source file. The flags need no such aliases: Flag is an
// unscoped enum of the enclosing namespace, so None, Off and Document can be written bare, while
// Kind is an enum class and would need its prefix in every row.
constexpr Kind M = Kind::Menu;
constexpr Kind I = Kind::Item;
// Separators come in two forms. Those written out with this kind have a name, such as N11 or
// MRUSeparator, and can carry flags, as MRUSeparator does with Hidden. Those made by the SEPARATOR
// macro have neither.
constexpr Kind S = Kind::Separator;

// clang-format off
// A markup command of the insert menu: no hint, off until a document exists.
#define MARKUP_RUN(parent, name, caption, run) {I, parent, name, caption, "", "", Document, run}
// For commands that insert a set text without asking anything. The name is also the key:
// insertFixedText passes it to MenuMarkup::fixedText, so a new row here needs an entry of the same
// name there. FIXED_TEXT("HTMLrunkoja1", "mnuHTML", "HTML") becomes {I, "HTMLrunkoja1", "mnuHTML",
// "HTML", "", "", Document, insertFixedText}, where Document is Off | Switched, 1 | 2 = 3.
#define FIXED_TEXT(parent, name, caption) MARKUP_RUN(parent, name, caption, insertFixedText)
// For commands that ask for one value in the shared input dialog. insertPrompted finds the dialog
// caption and the prompt by the item's name through MenuMarkup::promptedCommand, and inserts
// nothing when the dialog returns no value. The caption given here is the menu's own; the dialog's
// caption comes from MenuMarkup, so changing one leaves the other as it was.
#define PROMPTED(parent, name, caption) MARKUP_RUN(parent, name, caption, insertPrompted)
// For the list commands that share the compact-list dialog. insertList picks the command by name
// through MenuMarkup::listCommand, so the three rows differ in name and caption but not in
// routine. The two lists with dialogs of their own, mnuJrjestettylista and mnuJrjestmtnlista, go
// through MARKUP_RUN with showDialog instead.
#define LIST(parent, name, caption) MARKUP_RUN(parent, name, caption, insertList)
// Gives the first four fields and leaves the rest to the defaults in MenuRow: no hint, no
// shortcut, flags None and a null run. The name is empty, and many rows share it, so such a
// separator cannot be found by name. One that code must reach later, to show or hide it for
// instance, has to be written out with a name.
#define SEPARATOR(parent) {S, parent, "", ""}

// Row order is menu order within a parent, and a Menu row stands before the rows that name it as
// parent; keep both when adding rows. Flags combine two separate questions, the state at the start
// and who changes it: WindowTileItem is Switched (2), so it starts enabled and UpdateMenuItems
// changes it, while mnuSuljeProjekti is Off (1), so it starts disabled and UpdateMenuItems leaves
// it alone. MRU1 to MRU5 share openRecentFile, which can tell them apart by the item name it
// receives. Insert commands with a hint or shortcut, such as mnuAlkurunko with F5, are written out
// because MARKUP_RUN leaves both empty.
const MenuRow kMenuRows[] = {
    {M, "", "File1", "&Tiedosto", "Tiedostoon liittyvät komennot"},
    {I, "File1", "FileNewItem", "&Uusi...", "Luo uuden tyhjän tiedoston", "Ctrl+N", None, showDialog<dlgUusidok>},
    {I, "File1", "FileOpenItem", "&Avaa", "Avaa olemassa olevan tiedoston", "Ctrl+O", None, handler<&TMainForm::FileOpenItemClick>},
    {I, "File1", "FileCloseItem", "&Sulje", "Sulkee aktiivisen tiedoston", "Ctrl+W", Document, handler<&TMainForm::FileCloseItemClick>},
    {I, "File1", "FileSaveItem", "Talle&nna", "Tallentaa aktiivisen tiedoston", "Ctrl+S", Document, handler<&TMainForm::FileSaveItemClick>},
    {I, "File1", "FileSaveAsItem", "Tallenna Nimellä...", "Tallentaa aktiivisen tiedoston uudella nimellä...", "", Document, handler<&TMainForm::FileSaveAsItemClick>},
    {S, "File1", "N11", ""},
    {I, "File1", "mmnuJulkaise", "Julkaise Palvelimelle...", "", "", None, handler<&TMainForm::mmnuJulkaiseClick>},
    {S, "File1", "N12", ""},
    {I, "File1", "mnuUusiProjekti", "Uusi &Projekti...", "Luo uuden projektin", "", None, showDialog<dlgUusProjekti>},
    {I, "File1", "mnuAvaaProjekti", "Avaa P&rojekti...", "Avaa olemassa olevan projektin", "", None, showDialog<dlgAvaaProj>},
    {I, "File1", "mnuAvaaAlikansio", "Avaa Alikansio...", "", "", None, handler<&TMainForm::mnuAvaaAlikansioClick>},
    {I, "File1", "mnuSuljeProjekti", "Sulje Projekti", "", "", Off, handler<&TMainForm::mnuSuljeProjektiClick>},
    {I, "File1", "mnuPoistProjekti", "Poista Projekti", "", "", None, handler<&TMainForm::mnuPoistProjektiClick>},
    {S, "File1", "N1", ""},
    {I, "File1", "mnuTulosta", "&Tulosta...", "Tulosta", "Ctrl+P", Document, handler<&TMainForm::mnuTulostaClick>},
    {I, "File1", "mnuTAsetukset", "Tulostin Asetu&kset...", "Tulostimen Asetukset", "", Document, handler<&TMainForm::mnuTAsetuksetClick>},
    {S, "File1", "MRUSeparator", "", "", "", Hidden},
    {I, "File1", "MRU1", "", "", "", Hidden, openRecentFile},
    {I, "File1", "MRU2", "", "", "", Hidden, openRecentFile},
    {I, "File1", "MRU3", "", "", "", Hidden, openRecentFile},
    {I, "File1", "MRU4", "", "", "", Hidden, openRecentFile},
    {I, "File1", "MRU5", "", "", "", Hidden, openRecentFile},
    {S, "File1", "Separator", ""},
    {I, "File1", "FileExitItem", "&Lopeta", "Sulkee ohjelman", "Ctrl+Q", None, handler<&TMainForm::FileExitItemClick>},

    {M, "", "Edit1", "&Muokkaa"},
    {I, "Edit1", "mnuPeruuta", "&Peruuta", "Peruuta edellinen toiminto", "", Document, handler<&TMainForm::mnuPeruutaClick>},
    {I, "Edit1", "CutItem", "Leikkaa", "Leikkaa leikepöydälle", "Ctrl+X", Document, handler<&TMainForm::CutItemClick>},
    {I, "Edit1", "CopyItem", "Kopioi", "Kopioi leikepöydälle", "Ctrl+C", Document, handler<&TMainForm::CopyItemClick>},
    {I, "Edit1", "PasteItem", "Liitä", "Liitä leikepöydältä", "Ctrl+V", Document, handler<&TMainForm::PasteItemClick>},
    {I, "Edit1", "mnuValitseK", "Valitse Kaikki", "Valitse kaikki teksti", "Ctrl+A", Document, handler<&TMainForm::mnuValitseKClick>},
    {S, "Edit1", "N10", ""},
    {I, "Edit1", "mnuEtsi", "&Etsi..", "Etsi sanaa tai merkkiä", "Ctrl+F", Document, handler<&TMainForm::mnuEtsiClick>},
    {I, "Edit1", "mnuKorvaa", "K&orvaa..", "Etsi ja korvaa sana tai merkki", "Ctrl+H", Document, handler<&TMainForm::mnuKorvaaClick>},

    {M, "", "Nyt1", "&Näytä"},
    {I, "Nyt1", "mnuAsetukset", "&Asetukset...", "Näytä asetukset valintaikkuna", "", None, showDialog<dlgAsetukset>},
    {I, "Nyt1", "mnuSelaimessa", "&Selaimessa", "Esikatsele aktiivista dokumenttia selaimessa", "", Document, handler<&TMainForm::mnuSelaimessaClick>},
    {S, "Nyt1", "N13", ""},
    {I, "Nyt1", "mnuProjektiIkkuna", "Projekti Ikkuna", "Näyttää tai poistaa projekti ikkunan", "", Checked, handler<&TMainForm::mnuProjektiIkkunaClick>},
    {I, "Nyt1", "mnuProjektinTiedot", "Projektien Tiedot...", "", "", None, showDialog<frmPtiedot>},

    {M, "", "mnuLisaa", "&Lisää"},
    {I, "mnuLisaa", "PvmKlo1", "Pvm", "Lisää päivämäärä", "", Document, insertDateTime},
    SEPARATOR("mnuLisaa"),
    {I, "mnuLisaa", "mnuAlkurunko", "Alkurunko", "Lisää HTML alkurunko", "F5", Document, insertSkeleton},
    SEPARATOR("mnuLisaa"),
    {I, "mnuLisaa", "mnuOtsikot", "&Otsikot...", "Avaa otsikon määritys valintaikkunan", "", Document, showDialog<dlgOtsikot>},
    SEPARATOR("mnuLisaa"),

    {M, "mnuLisaa", "HTMLrunkoja1", "HTML runkoja"},
    FIXED_TEXT("HTMLrunkoja1", "mnuHTML", "HTML"),
    FIXED_TEXT("HTMLrunkoja1", "mnuTITLE", "TITLE"),
    FIXED_TEXT("HTMLrunkoja1", "mnuHEAD", "HEAD"),
    FIXED_TEXT("HTMLrunkoja1", "mnuBANNER", "BANNER"),
    FIXED_TEXT("HTMLrunkoja1", "mnuISINDEX", "ISINDEX"),
    PROMPTED("HTMLrunkoja1", "mnuNEXTID", "NEXTID..."),
    FIXED_TEXT("HTMLrunkoja1", "mnuDIV", "DIV"),
    FIXED_TEXT("HTMLrunkoja1", "mnuEikehyksi", "Ei kehyksiä"),
    PROMPTED("HTMLrunkoja1", "mnuDokumentinty", "Dokumentin tyyppi..."),
    MARKUP_RUN("HTMLrunkoja1", "mnuBODY", "BODY...", showDialog<dlgBody>),
    MARKUP_RUN("HTMLrunkoja1", "mnuBASE", "BASE...", showDialog<dlgBase>),
    MARKUP_RUN("HTMLrunkoja1", "mnuMETA", "META...", showDialog<dlgMeta>),
    MARKUP_RUN("HTMLrunkoja1", "mnuKehykset", "Kehykset...", showDialog<dlgKehykset>),
    PROMPTED("HTMLrunkoja1", "mnuSPOT", "SPOT..."),
    PROMPTED("HTMLrunkoja1", "mnuSTYLE", "STYLE..."),
    MARKUP_RUN("HTMLrunkoja1", "mnuRANGE", "RANGE...", showDialog<dlgRange>),

    {M, "mnuLisaa", "Alueellisetmerkit1", "Alueelliset merkit"},
    FIXED_TEXT("Alueellisetmerkit1", "mnuADDRESS", "ADDRESS"),
    FIXED_TEXT("Alueellisetmerkit1", "mnuBLOCKQUOTE", "BLOCKQUOTE"),
    FIXED_TEXT("Alueellisetmerkit1", "mnuBYLINE", "BYLINE"),
    FIXED_TEXT("Alueellisetmerkit1", "mnuKeskit", "Keskitä"),
    FIXED_TEXT("Alueellisetmerkit1", "mnuLITERAL", "LITERAL"),
    MARKUP_RUN("Alueellisetmerkit1", "mnuKappale", "Kappale...", insertParagraph),
    FIXED_TEXT("Alueellisetmerkit1", "mnuPRE", "PRE"),

    {M, "mnuLisaa", "Loogisenfontintyylit1", "Loogisen fontin tyylit"},
    FIXED_TEXT("Loogisenfontintyylit1", "mnuLyhenne", "Lyhenne"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuKirjainsana", "Kirjainsana"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuArgumentti", "Argumentti"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuSitaatti", "Sitaatti"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuKoodi", "Koodi"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuEsimerkinmritys", "Esimerkin määritys"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuKysely", "Kysely"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuPERSON", "PERSON"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuEsimerkki", "Esimerkki"),
    FIXED_TEXT("Loogisenfontintyylit1", "mnuMuuttuja", "Muuttuja"),

    {M, "mnuLisaa", "Fyysisenfontintyylit1", "Fyysisen fontin tyylit"},
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuVilkuva", "Vilkuva"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuLihavoitu", "Lihavoitu"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuKorostus", "Korostus"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuItalic", "Italic"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuKeyboard", "Keyboard"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuYliviivattu", "Yliviivattu"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuVahvakorostus", "Vahva korostus"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuSubscript", "Subscript"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuSuperscript", "Superscript"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuTypewriterteksti", "Typewriter teksti"),
    FIXED_TEXT("Fyysisenfontintyylit1", "mnuAlleviivattu", "Alleviivattu"),

    {M, "mnuLisaa", "Listaymsmerkit1", "Lista yms. merkit"},
    FIXED_TEXT("Listaymsmerkit1", "mnuRivinvaihto", "Rivinvaihto"),
    FIXED_TEXT("Listaymsmerkit1", "mnuEitaukoa", "Ei taukoa"),
    FIXED_TEXT("Listaymsmerkit1", "mnuSanatauko", "Sanatauko"),
    MARKUP_RUN("Listaymsmerkit1", "mnuVliviiva", "Väliviiva...", showDialog<dlgValiviiva>),
    PROMPTED("Listaymsmerkit1", "mnuKommentti", "Kommentti..."),
    MARKUP_RUN("Listaymsmerkit1", "mnuTAB", "TAB...", showDialog<dlgTab>),
    PROMPTED("Listaymsmerkit1", "mnuTABTO", "TAB TO..."),
    SEPARATOR("Listaymsmerkit1"),
    MARKUP_RUN("Listaymsmerkit1", "mnuTaustani", "Tausta ääni...", showDialog<dlgTaani>),
    MARKUP_RUN("Listaymsmerkit1", "mnuMarquee", "Marquee...", showDialog<dlgMarquee>),
    SEPARATOR("Listaymsmerkit1"),
    MARKUP_RUN("Listaymsmerkit1", "mnuJrjestettylista", "Järjestetty lista...", showDialog<dlgJarjestetty>),
    MARKUP_RUN("Listaymsmerkit1", "mnuJrjestmtnlista", "Järjestämätön lista...", showDialog<dlgJarjestamaton>),
    LIST("Listaymsmerkit1", "mnuMenulista", "Menulista..."),
    LIST("Listaymsmerkit1", "mnuHakemistolista", "Hakemistolista..."),
    FIXED_TEXT("Listaymsmerkit1", "mnuListanyksikk", "Listan yksikkö"),
    LIST("Listaymsmerkit1", "mnuListanmrittely", "Listan määrittely..."),
    SEPARATOR("Listaymsmerkit1"),
    FIXED_TEXT("Listaymsmerkit1", "mnuMrityksenotsikko", "Määrityksen otsikko"),
    FIXED_TEXT("Listaymsmerkit1", "mnuMrittelynkohde", "Määrittelyn kohde"),

    {M, "mnuLisaa", "Lomakemerkit1", "Lomake merkit"},
    MARKUP_RUN("Lomakemerkit1", "mnuLomake", "Lomake...", showDialog<dlgLomake>),
    MARKUP_RUN("Lomakemerkit1", "mnuTyttruutu", "Täyttöruutu...", showDialog<dlgTayttoruutu>),
    MARKUP_RUN("Lomakemerkit1", "mnuValinta", "Valinta...", showDialog<dlgValinta>),
    MARKUP_RUN("Lomakemerkit1", "mnuTekstialue", "Tekstialue...", showDialog<dlgTekstialue>),

    {M, "mnuLisaa", "Talukonmerkit1", "Talukon merkit"},
    {I, "Talukonmerkit1", "mnuTaulukko", "Taulukko...", "Taulukon luonti", "", Document, showDialog<dlgTaulukko>},
    MARKUP_RUN("Talukonmerkit1", "mnuOtsikko", "Otsikko...", showDialog<dlgOtsikko>),
    MARKUP_RUN("Talukonmerkit1", "mnuTaulukonotsikko", "Taulukon otsikko...", showDialog<dlgTauotsi>),
    MARKUP_RUN("Talukonmerkit1", "mnuTaulukontiedot", "Taulukon tiedot...", showDialog<dlgTauti>),
    MARKUP_RUN("Talukonmerkit1", "mnuTaulukonrivit", "Taulukon rivit...", showDialog<dlgTausol>),

    {M, "mnuLisaa", "Matemaattisetmerkit1", "Matemaattiset merkit"},
    FIXED_TEXT("Matemaattisetmerkit1", "mnuARRAY", "ARRAY"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuABOVE", "ABOVE"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuBELOW", "BELOW"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuLaatikko", "Laatikko"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuMATH", "MATH"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuOVER", "OVER"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuJuuri", "Juuri"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuNelinjuuri", "Neliönjuuri"),
    FIXED_TEXT("Matemaattisetmerkit1", "mnuTEXT", "TEXT"),

    SEPARATOR("mnuLisaa"),
    MARKUP_RUN("mnuLisaa", "mnuAnkkuriLinkki", "Ankkuri/Linkki...", showDialog<dlgAnkklink>),
    MARKUP_RUN("mnuLisaa", "mnuKuva", "Kuva...", showDialog<dlgKuva>),
    MARKUP_RUN("mnuLisaa", "mnuVrinumero", "Värinumero...", handler<&TMainForm::mnuVrinumeroClick>),

    {M, "", "mnuTyokalut", "Työ&kalut"},
    {I, "mnuTyokalut", "mnuTarkistaSivusto", "Tarkista sivusto…", "Tarkistaa projektin sivujen linkit ja kuvat ennen julkaisua", "", None, handler<&TMainForm::mnuTarkistaSivustoClick>},

    {M, "", "Window1", "&Ikkuna", "Ikkunan käsittelyyn liittyvät komennot"},
    {I, "Window1", "WindowCascadeItem", "&Järjestä Limittäin", "Järjestää ikkunat limittäin ruudulle", "", Switched, handler<&TMainForm::WindowCascadeItemClick>},
    {I, "Window1", "WindowTileItem", "Järjestä &Ruudulle", "Järjestää ikkunat ruudulle", "", Switched, handler<&TMainForm::WindowTileItemClick>},
    {I, "Window1", "WindowArrangeItem", "Järjestä &Ikonit", "Järjetää ikoneina olevat ikkunat alareunaan", "", Switched, handler<&TMainForm::WindowArrangeItemClick>},
    {I, "Window1", "WindowMinimizeItem", "&Pienennä Kaikki", "Pienentää kaikki ikkunat alareunaan ikoneiksi", "", Switched, handler<&TMainForm::WindowMinimizeItemClick>},

    {M, "", "Help1", "&Apua", "Avusteen komennot"},
    {I, "Help1", "mnuAvusteInx", "Ohjeen &Sisältö", "Avaa avusteen sisällysluettelon", "F1", None, handler<&TMainForm::mnuAvusteInxClick>},
    {I, "Help1", "mnuHelpHelp", "Ohjeen &Käyttö", "Avaa ohjeet Windows avusteen käytöstä", "", None, handler<&TMainForm::mnuHelpHelpClick>},
    {I, "Help1", "HelpAboutItem", "&Tietoja Ohjelmasta", "Tietoja ohjelmasta", "", None, showDialog<AboutBox>},
};

#undef MARKUP_RUN
#undef FIXED_TEXT
#undef PROMPTED
#undef LIST
#undef SEPARATOR
// clang-format on

const ButtonRow kButtonRows[] = {
    {"Panel4", 0, "btnClose", "Sulje ohjelma", "FileExitItem"},
    {"Panel4", 0, "btnAvaa", "Avaa dokumentti", "FileOpenItem"},
    {"Panel4", 0, "btnSulje", "Sulje aktiivinen dokumentti", "FileCloseItem", Document},
    {"Panel4", 0, "btnAvProj", "Avaa projekti", "mnuAvaaProjekti"},
    {"Panel4", 0, "btnUusP", "Luo uusi projekti", "mnuUusiProjekti"},
    {"Panel4", 1, "btnUusi", "Luo uusi dokumentti", "FileNewItem"},
    {"Panel4", 1, "btnSave", "Tallenna aktiivinen dokumentti", "FileSaveItem", Document},
    // Printing from the toolbar is what its hint promises.
    {"Panel4", 1, "btnTulosta", "Tulosta aktiivinen dokumentti", "mnuTulosta", Document},
    {"Panel4", 1, "btnSuljeP", "Sulje aktiivinen projekti", "mnuSuljeProjekti", Document},
    {"Panel4", 1, "btnPoisP", "Poista aktiivinen projekti", "mnuPoistProjekti", Document},
    {"Panel5", 0, "btnCopy", "Kopioi leikepöydälle", "CopyItem", Document},
    {"Panel5", 0, "btnPaste", "Liitä leikepöydältä", "PasteItem", Document},
    {"Panel5", 0, "btnCut", "Leikkaa leikepöydälle", "CutItem", Document},
    {"Panel5", 0, "btnUndo", "Peruuta edellinen", "mnuPeruuta", Document},
    {"Panel5", 0, "btnFind", "Etsi dokumentista", "mnuEtsi", Document},
    {"Panel5", 0, "btnAsetukset", "Avaa asetukset valintaikkuna", "mnuAsetukset"},
    {"Panel5", 0, "btnJulkaise", "Julkaise palvelimelle", "mmnuJulkaise"},
    {"Panel5", 0, "btnHelp", "Avaa ohjeet", "mnuAvusteInx"},
    {"Panel5", 0, "btnSelaimessa", "Esikatsele selaimessa", "mnuSelaimessa", Document},
    {"Panel5", 0, "btnVari", "Lisää värinumero", "mnuVrinumero", Document},
    {"Panel5", 1, "btnOtsikko", "Lisää otsikko", "mnuOtsikot", Document},
    {"Panel5", 1, "btnAani", "Lisää taustaääni", "mnuTaustani", Document},
    {"Panel5", 1, "btnLomake", "Lisää lomake", "mnuLomake", Document},
    {"Panel5", 1, "btnTaulukko", "Lisää taulukko", "mnuTaulukko", Document},
    {"Panel5", 1, "btnMarquee", "Lisää Marquee", "mnuMarquee", Document},
    {"Panel5", 1, "btnPvm", "Lisää paivämäärä", "PvmKlo1", Document},
    {"Panel5", 1, "btnKommentti", "Lisää kommentti", "mnuKommentti", Document},
    {"Panel5", 1, "btnAlku", "Lisää alkurunko", "mnuAlkurunko", Document},
    {"Panel5", 1, "btnLinkki", "Lisää linkki", "mnuAnkkuriLinkki", Document},
    {"Panel5", 1, "btnKuva", "Lisää kuva", "mnuKuva", Document},
};

// A row either names a menu item in `runs` and leaves `run` null, or leaves `runs` empty and
// brings its own routine; a new row should do exactly one of these. Liit1 names PasteItem, whose
// menu row runs PasteItemClick, so pasting has one handler for both places. The two rows with
// their own routine, mnuAvaaTiedosto and mnuPoistaTiedosto, act on the entry selected in the file
// list and have no counterpart in the main menu. PopupRow has no flags, so an enabled state cannot
// be set here.
const PopupRow kPopupRows[] = {
    {"PopupMenu1", "Liit1", "Liitä", "PasteItem"},
    {"PopupMenu1", "Leikkaa1", "Leikkaa", "CutItem"},
    {"PopupMenu1", "ValitseKaikki1", "Valitse Kaikki", "mnuValitseK"},
    {"PopupMenu1", "Alkurunko1", "Alkurunko", "mnuAlkurunko"},
    {"PopupMenu1", "Esikatsele1", "Esikatsele", "mnuSelaimessa"},
    {"PopupMenu2", "mnuAvaaTiedosto", "Avaa Tiedosto", "", handler<&TMainForm::mnuAvaaTiedostoClick>},
    {"PopupMenu2", "mnuPoistaTiedosto", "Poista Tiedosto", "", handler<&TMainForm::mnuPoistaTiedostoClick>},
    {"PopupMenu2", "mnuEsikatseleSelaimessa", "Esikatsele Selaimessa", "mnuSelaimessa"},
    {"PopupMenu3", "SuljeProjekti1", "Sulje Projekti", "mnuSuljeProjekti"},
    {"PopupMenu3", "AvaaProjekti1", "Avaa Projekti", "mnuAvaaProjekti"},
    {"PopupMenu3", "PoistaProjekti1", "Poista Projekti", "mnuPoistProjekti"},
    {"PopupMenu3", "UusiProjekti1", "Uusi Projekti", "mnuUusiProjekti"},
    {"PopupMenu3", "AvaaAlikansio1", "Avaa Alikansio", "mnuAvaaAlikansio"},
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed anywhere. It
// refers to the table itself, which lives as long as the program, so callers may keep pointers to
// rows.
std::span<const MenuRow> menuRows()
{
    return kMenuRows;
}

// Buttons come in table order, grouped by panel and then by top and bottom row. Each states its
// own flags beside the menu item it runs, and the two can differ: btnSuljeP is Document (3) where
// its item mnuSuljeProjekti is Off (1). When the flags of a menu item change, look at its button
// as well.
std::span<const ButtonRow> buttonRows()
{
    return kButtonRows;
}

// Rows of one context menu stand together and in order, but the span covers all three menus, so a
// caller has to sort them by the `menu` field.
std::span<const PopupRow> popupRows()
{
    return kPopupRows;
}

// Finds the command behind a `runs` name: "CutItem" gives the row whose routine is CutItemClick.
// The pointer leads into the constant table, so it stays valid and must not be deleted. Names of
// menus and separators give null, as does an empty or unknown name, so check the result before
// using it.
const MenuRow *menuRow(QStringView name)
{
    // The loop variable has to be a reference: with a copy, the returned address would be that of
    // a local that is gone after the return. The first match wins, so a second item of the same
    // name would never be found.
    for (const MenuRow &row : kMenuRows) {
        // The kind is tested because a name alone is not enough: the macro separators have empty
        // names and would match an empty one, and a Menu row such as File1 has no routine to run.
        // The comparison is exact, letter case included. QLatin1String reads one character per
        // byte, which suits the plain ASCII names; the captions, with letters such as ä, could not
        // be compared this way.
        if (row.kind == Kind::Item && name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

} // namespace MainMenuTable
