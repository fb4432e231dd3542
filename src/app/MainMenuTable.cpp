#include "MainMenuTable.h"

namespace MainMenuTable {

namespace {

constexpr Kind M = Kind::Menu;
constexpr Kind I = Kind::Item;
constexpr Kind S = Kind::Separator;

// A markup command of the insert menu: no hint, off until a document exists.
#define MARKUP(parent, name, caption) {I, parent, name, caption, "", "", Document}
#define SEPARATOR(parent) {S, parent, "", ""}

const MenuRow kMenuRows[] = {
    {M, "", "File1", "&Tiedosto", "Tiedostoon liittyvät komennot"},
    {I, "File1", "FileNewItem", "&Uusi...", "Luo uuden tyhjän tiedoston"},
    {I, "File1", "FileOpenItem", "&Avaa", "Avaa olemassa olevan tiedoston"},
    {I, "File1", "FileCloseItem", "&Sulje", "Sulkee aktiivisen tiedoston", "", Document},
    {I, "File1", "FileSaveItem", "Talle&nna", "Tallentaa aktiivisen tiedoston", "", Document},
    {I, "File1", "FileSaveAsItem", "Tallenna Nimellä...", "Tallentaa aktiivisen tiedoston uudella nimellä...", "",
     Document},
    {S, "File1", "N11", ""},
    {I, "File1", "mmnuJulkaise", "Julkaise Palvelimelle..."},
    {S, "File1", "N12", ""},
    {I, "File1", "mnuUusiProjekti", "Uusi &Projekti...", "Luo uuden projektin"},
    {I, "File1", "mnuAvaaProjekti", "Avaa P&rojekti...", "Avaa olemassa olevan projektin"},
    {I, "File1", "mnuAvaaAlikansio", "Avaa Alikansio..."},
    {I, "File1", "mnuSuljeProjekti", "Sulje Projekti", "", "", Off},
    {I, "File1", "mnuPoistProjekti", "Poista Projekti"},
    {S, "File1", "N1", ""},
    {I, "File1", "mnuTulosta", "&Tulosta...", "Tulosta", "", Document},
    {I, "File1", "mnuTAsetukset", "Tulostin Asetu&kset...", "Tulostimen Asetukset", "", Document},
    {S, "File1", "MRUSeparator", "", "", "", Hidden},
    {I, "File1", "MRU1", "", "", "", Hidden},
    {I, "File1", "MRU2", "", "", "", Hidden},
    {I, "File1", "MRU3", "", "", "", Hidden},
    {I, "File1", "MRU4", "", "", "", Hidden},
    {I, "File1", "MRU5", "", "", "", Hidden},
    {S, "File1", "Separator", ""},
    {I, "File1", "FileExitItem", "&Lopeta", "Sulkee ohjelman"},

    {M, "", "Edit1", "&Muokkaa"},
    {I, "Edit1", "mnuPeruuta", "&Peruuta", "Peruuta edellinen toiminto", "", Document},
    {I, "Edit1", "CutItem", "Leikkaa", "Leikkaa leikepöydälle", "Ctrl+X", Document},
    {I, "Edit1", "CopyItem", "Kopioi", "Kopioi leikepöydälle", "Ctrl+C", Document},
    {I, "Edit1", "PasteItem", "Liitä", "Liitä leikepöydältä", "Ctrl+V", Document},
    {I, "Edit1", "mnuValitseK", "Valitse Kaikki", "Valitse kaikki teksti", "Ctrl+A", Document},
    {S, "Edit1", "N10", ""},
    {I, "Edit1", "mnuEtsi", "&Etsi..", "Etsi sanaa tai merkkiä", "", Document},
    {I, "Edit1", "mnuKorvaa", "K&orvaa..", "Etsi ja korvaa sana tai merkki", "", Document},

    {M, "", "Nyt1", "&Näytä"},
    {I, "Nyt1", "mnuAsetukset", "&Asetukset...", "Näytä asetukset valintaikkuna"},
    {I, "Nyt1", "mnuSelaimessa", "&Selaimessa", "Esikatsele aktiivista dokumenttia selaimessa", "", Document},
    {S, "Nyt1", "N13", ""},
    {I, "Nyt1", "mnuProjektiIkkuna", "Projekti Ikkuna", "Näyttää tai poistaa projekti ikkunan", "", Checked},
    {I, "Nyt1", "mnuProjektinTiedot", "Projektien Tiedot..."},

    {M, "", "mnuLisaa", "&Lisää"},
    {I, "mnuLisaa", "PvmKlo1", "Pvm", "Lisää päivämäärä", "", Document},
    SEPARATOR("mnuLisaa"),
    {I, "mnuLisaa", "mnuAlkurunko", "Alkurunko", "Lisää HTML alkurunko", "F5", Document},
    SEPARATOR("mnuLisaa"),
    {I, "mnuLisaa", "mnuOtsikot", "&Otsikot...", "Avaa otsikon määritys valintaikkunan", "", Document},
    SEPARATOR("mnuLisaa"),

    {M, "mnuLisaa", "HTMLrunkoja1", "HTML runkoja"},
    MARKUP("HTMLrunkoja1", "mnuHTML", "HTML"),
    MARKUP("HTMLrunkoja1", "mnuTITLE", "TITLE"),
    MARKUP("HTMLrunkoja1", "mnuHEAD", "HEAD"),
    MARKUP("HTMLrunkoja1", "mnuBANNER", "BANNER"),
    MARKUP("HTMLrunkoja1", "mnuISINDEX", "ISINDEX"),
    MARKUP("HTMLrunkoja1", "mnuNEXTID", "NEXTID..."),
    MARKUP("HTMLrunkoja1", "mnuDIV", "DIV"),
    MARKUP("HTMLrunkoja1", "mnuEikehyksi", "Ei kehyksiä"),
    MARKUP("HTMLrunkoja1", "mnuDokumentinty", "Dokumentin tyyppi..."),
    MARKUP("HTMLrunkoja1", "mnuBODY", "BODY..."),
    MARKUP("HTMLrunkoja1", "mnuBASE", "BASE..."),
    MARKUP("HTMLrunkoja1", "mnuMETA", "META..."),
    MARKUP("HTMLrunkoja1", "mnuKehykset", "Kehykset..."),
    MARKUP("HTMLrunkoja1", "mnuSPOT", "SPOT..."),
    MARKUP("HTMLrunkoja1", "mnuSTYLE", "STYLE..."),
    MARKUP("HTMLrunkoja1", "mnuRANGE", "RANGE..."),

    {M, "mnuLisaa", "Alueellisetmerkit1", "Alueelliset merkit"},
    MARKUP("Alueellisetmerkit1", "mnuADDRESS", "ADDRESS"),
    MARKUP("Alueellisetmerkit1", "mnuBLOCKQUOTE", "BLOCKQUOTE"),
    MARKUP("Alueellisetmerkit1", "mnuBYLINE", "BYLINE"),
    MARKUP("Alueellisetmerkit1", "mnuKeskit", "Keskitä"),
    MARKUP("Alueellisetmerkit1", "mnuLITERAL", "LITERAL"),
    MARKUP("Alueellisetmerkit1", "mnuKappale", "Kappale..."),
    MARKUP("Alueellisetmerkit1", "mnuPRE", "PRE"),

    {M, "mnuLisaa", "Loogisenfontintyylit1", "Loogisen fontin tyylit"},
    MARKUP("Loogisenfontintyylit1", "mnuLyhenne", "Lyhenne"),
    MARKUP("Loogisenfontintyylit1", "mnuKirjainsana", "Kirjainsana"),
    MARKUP("Loogisenfontintyylit1", "mnuArgumentti", "Argumentti"),
    MARKUP("Loogisenfontintyylit1", "mnuSitaatti", "Sitaatti"),
    MARKUP("Loogisenfontintyylit1", "mnuKoodi", "Koodi"),
    MARKUP("Loogisenfontintyylit1", "mnuEsimerkinmritys", "Esimerkin määritys"),
    MARKUP("Loogisenfontintyylit1", "mnuKysely", "Kysely"),
    MARKUP("Loogisenfontintyylit1", "mnuPERSON", "PERSON"),
    MARKUP("Loogisenfontintyylit1", "mnuEsimerkki", "Esimerkki"),
    MARKUP("Loogisenfontintyylit1", "mnuMuuttuja", "Muuttuja"),

    {M, "mnuLisaa", "Fyysisenfontintyylit1", "Fyysisen fontin tyylit"},
    MARKUP("Fyysisenfontintyylit1", "mnuVilkuva", "Vilkuva"),
    MARKUP("Fyysisenfontintyylit1", "mnuLihavoitu", "Lihavoitu"),
    MARKUP("Fyysisenfontintyylit1", "mnuKorostus", "Korostus"),
    MARKUP("Fyysisenfontintyylit1", "mnuItalic", "Italic"),
    MARKUP("Fyysisenfontintyylit1", "mnuKeyboard", "Keyboard"),
    MARKUP("Fyysisenfontintyylit1", "mnuYliviivattu", "Yliviivattu"),
    MARKUP("Fyysisenfontintyylit1", "mnuVahvakorostus", "Vahva korostus"),
    MARKUP("Fyysisenfontintyylit1", "mnuSubscript", "Subscript"),
    MARKUP("Fyysisenfontintyylit1", "mnuSuperscript", "Superscript"),
    MARKUP("Fyysisenfontintyylit1", "mnuTypewriterteksti", "Typewriter teksti"),
    MARKUP("Fyysisenfontintyylit1", "mnuAlleviivattu", "Alleviivattu"),

    {M, "mnuLisaa", "Listaymsmerkit1", "Lista yms. merkit"},
    MARKUP("Listaymsmerkit1", "mnuRivinvaihto", "Rivinvaihto"),
    MARKUP("Listaymsmerkit1", "mnuEitaukoa", "Ei taukoa"),
    MARKUP("Listaymsmerkit1", "mnuSanatauko", "Sanatauko"),
    MARKUP("Listaymsmerkit1", "mnuVliviiva", "Väliviiva..."),
    MARKUP("Listaymsmerkit1", "mnuKommentti", "Kommentti..."),
    MARKUP("Listaymsmerkit1", "mnuTAB", "TAB..."),
    MARKUP("Listaymsmerkit1", "mnuTABTO", "TAB TO..."),
    SEPARATOR("Listaymsmerkit1"),
    MARKUP("Listaymsmerkit1", "mnuTaustani", "Tausta ääni..."),
    MARKUP("Listaymsmerkit1", "mnuMarquee", "Marquee..."),
    SEPARATOR("Listaymsmerkit1"),
    MARKUP("Listaymsmerkit1", "mnuJrjestettylista", "Järjestetty lista..."),
    MARKUP("Listaymsmerkit1", "mnuJrjestmtnlista", "Järjestämätön lista..."),
    MARKUP("Listaymsmerkit1", "mnuMenulista", "Menulista..."),
    MARKUP("Listaymsmerkit1", "mnuHakemistolista", "Hakemistolista..."),
    MARKUP("Listaymsmerkit1", "mnuListanyksikk", "Listan yksikkö"),
    MARKUP("Listaymsmerkit1", "mnuListanmrittely", "Listan määrittely..."),
    SEPARATOR("Listaymsmerkit1"),
    MARKUP("Listaymsmerkit1", "mnuMrityksenotsikko", "Määrityksen otsikko"),
    MARKUP("Listaymsmerkit1", "mnuMrittelynkohde", "Määrittelyn kohde"),

    {M, "mnuLisaa", "Lomakemerkit1", "Lomake merkit"},
    MARKUP("Lomakemerkit1", "mnuLomake", "Lomake..."),
    MARKUP("Lomakemerkit1", "mnuTyttruutu", "Täyttöruutu..."),
    MARKUP("Lomakemerkit1", "mnuValinta", "Valinta..."),
    MARKUP("Lomakemerkit1", "mnuTekstialue", "Tekstialue..."),

    {M, "mnuLisaa", "Talukonmerkit1", "Talukon merkit"},
    {I, "Talukonmerkit1", "mnuTaulukko", "Taulukko...", "Taulukon luonti", "", Document},
    MARKUP("Talukonmerkit1", "mnuOtsikko", "Otsikko..."),
    MARKUP("Talukonmerkit1", "mnuTaulukonotsikko", "Taulukon otsikko..."),
    MARKUP("Talukonmerkit1", "mnuTaulukontiedot", "Taulukon tiedot..."),
    MARKUP("Talukonmerkit1", "mnuTaulukonrivit", "Taulukon rivit..."),

    {M, "mnuLisaa", "Matemaattisetmerkit1", "Matemaattiset merkit"},
    MARKUP("Matemaattisetmerkit1", "mnuARRAY", "ARRAY"),
    MARKUP("Matemaattisetmerkit1", "mnuABOVE", "ABOVE"),
    MARKUP("Matemaattisetmerkit1", "mnuBELOW", "BELOW"),
    MARKUP("Matemaattisetmerkit1", "mnuLaatikko", "Laatikko"),
    MARKUP("Matemaattisetmerkit1", "mnuMATH", "MATH"),
    MARKUP("Matemaattisetmerkit1", "mnuOVER", "OVER"),
    MARKUP("Matemaattisetmerkit1", "mnuJuuri", "Juuri"),
    MARKUP("Matemaattisetmerkit1", "mnuNelinjuuri", "Neliönjuuri"),
    MARKUP("Matemaattisetmerkit1", "mnuTEXT", "TEXT"),

    SEPARATOR("mnuLisaa"),
    MARKUP("mnuLisaa", "mnuAnkkuriLinkki", "Ankkuri/Linkki..."),
    MARKUP("mnuLisaa", "mnuKuva", "Kuva..."),
    MARKUP("mnuLisaa", "mnuVrinumero", "Värinumero..."),

    {M, "", "Window1", "&Ikkuna", "Ikkunan käsittelyyn liittyvät komennot"},
    {I, "Window1", "WindowCascadeItem", "&Järjestä Limittäin", "Järjestää ikkunat limittäin ruudulle", "", Switched},
    {I, "Window1", "WindowTileItem", "Järjestä &Ruudulle", "Järjestää ikkunat ruudulle", "", Switched},
    {I, "Window1", "WindowArrangeItem", "Järjestä &Ikonit", "Järjetää ikoneina olevat ikkunat alareunaan", "",
     Switched},
    {I, "Window1", "WindowMinimizeItem", "&Pienennä Kaikki", "Pienentää kaikki ikkunat alareunaan ikoneiksi", "",
     Switched},

    {M, "", "Help1", "&Apua", "Avusteen komennot"},
    {I, "Help1", "mnuAvusteInx", "Ohjeen &Sisältö", "Avaa avusteen sisällysluettelon"},
    {I, "Help1", "mnuHelpHelp", "Ohjeen &Käyttö", "Avaa ohjeet Windows avusteen käytöstä"},
    {I, "Help1", "HelpAboutItem", "&Tietoja Ohjelmasta", "Tietoja ohjelmasta"},
};

#undef MARKUP
#undef SEPARATOR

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

const PopupRow kPopupRows[] = {
    {"PopupMenu1", "Liit1", "Liitä", "PasteItem"},
    {"PopupMenu1", "Leikkaa1", "Leikkaa", "CutItem"},
    {"PopupMenu1", "ValitseKaikki1", "Valitse Kaikki", "mnuValitseK"},
    {"PopupMenu1", "Alkurunko1", "Alkurunko", "mnuAlkurunko"},
    {"PopupMenu1", "Esikatsele1", "Esikatsele", "mnuSelaimessa"},
    {"PopupMenu2", "mnuAvaaTiedosto", "Avaa Tiedosto", ""},
    {"PopupMenu2", "mnuPoistaTiedosto", "Poista Tiedosto", ""},
    {"PopupMenu2", "mnuEsikatseleSelaimessa", "Esikatsele Selaimessa", "mnuSelaimessa"},
    {"PopupMenu3", "SuljeProjekti1", "Sulje Projekti", "mnuSuljeProjekti"},
    {"PopupMenu3", "AvaaProjekti1", "Avaa Projekti", "mnuAvaaProjekti"},
    {"PopupMenu3", "PoistaProjekti1", "Poista Projekti", "mnuPoistProjekti"},
    {"PopupMenu3", "UusiProjekti1", "Uusi Projekti", "mnuUusiProjekti"},
    {"PopupMenu3", "AvaaAlikansio1", "Avaa Alikansio", "mnuAvaaAlikansio"},
};

} // namespace

std::span<const MenuRow> menuRows()
{
    return kMenuRows;
}

std::span<const ButtonRow> buttonRows()
{
    return kButtonRows;
}

std::span<const PopupRow> popupRows()
{
    return kPopupRows;
}

} // namespace MainMenuTable
