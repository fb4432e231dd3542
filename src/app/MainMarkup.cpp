#include "Main.h"

#include "markup/Inputdlg.h"
#include "markup/Insertion.h"
#include "markup/MenuMarkup.h"
#include "markup/TKelmikoHelp.h"
#include "markup/kappale.h"
#include "markup/kompakti.h"


namespace {

void insertFixedText(QStringView item)
{
    Markup::insertText(MenuMarkup::fixedText(item).text.toString());
}

void insertPrompted(QStringView item)
{
    const MenuMarkup::PromptedCommand &command = MenuMarkup::promptedCommand(item);
    if (const auto value = dlgInput->Execute(command.dialogCaption.toString(), command.prompt.toString()))
        Markup::insertText(MenuMarkup::promptedMarkup(command, *value));
}

void insertList(QStringView item)
{
    const MenuMarkup::ListCommand &command = MenuMarkup::listCommand(item);
    if (const auto compact = dlgKompakti->Execute(command.dialogCaption.toString()))
        Markup::insertText(MenuMarkup::listMarkup(command, *compact));
}

} // namespace

void TMainForm::mnuHTMLClick() { insertFixedText(u"mnuHTML"); }
void TMainForm::mnuTITLEClick() { insertFixedText(u"mnuTITLE"); }
void TMainForm::mnuHEADClick() { insertFixedText(u"mnuHEAD"); }
void TMainForm::mnuBANNERClick() { insertFixedText(u"mnuBANNER"); }
void TMainForm::mnuISINDEXClick() { insertFixedText(u"mnuISINDEX"); }
void TMainForm::mnuDIVClick() { insertFixedText(u"mnuDIV"); }
void TMainForm::mnuEikehyksiClick() { insertFixedText(u"mnuEikehyksi"); }
void TMainForm::mnuADDRESSClick() { insertFixedText(u"mnuADDRESS"); }
void TMainForm::mnuBLOCKQUOTEClick() { insertFixedText(u"mnuBLOCKQUOTE"); }
void TMainForm::mnuBYLINEClick() { insertFixedText(u"mnuBYLINE"); }
void TMainForm::mnuKeskitClick() { insertFixedText(u"mnuKeskit"); }
void TMainForm::mnuLITERALClick() { insertFixedText(u"mnuLITERAL"); }
void TMainForm::mnuPREClick() { insertFixedText(u"mnuPRE"); }
void TMainForm::mnuLyhenneClick() { insertFixedText(u"mnuLyhenne"); }
void TMainForm::mnuKirjainsanaClick() { insertFixedText(u"mnuKirjainsana"); }
void TMainForm::mnuArgumenttiClick() { insertFixedText(u"mnuArgumentti"); }
void TMainForm::mnuSitaattiClick() { insertFixedText(u"mnuSitaatti"); }
void TMainForm::mnuKoodiClick() { insertFixedText(u"mnuKoodi"); }
void TMainForm::mnuEsimerkinmritysClick() { insertFixedText(u"mnuEsimerkinmritys"); }
void TMainForm::mnuKyselyClick() { insertFixedText(u"mnuKysely"); }
void TMainForm::mnuPERSONClick() { insertFixedText(u"mnuPERSON"); }
void TMainForm::mnuEsimerkkiClick() { insertFixedText(u"mnuEsimerkki"); }
void TMainForm::mnuMuuttujaClick() { insertFixedText(u"mnuMuuttuja"); }
void TMainForm::mnuVilkuvaClick() { insertFixedText(u"mnuVilkuva"); }
void TMainForm::mnuLihavoituClick() { insertFixedText(u"mnuLihavoitu"); }
void TMainForm::mnuKorostusClick() { insertFixedText(u"mnuKorostus"); }
void TMainForm::mnuItalicClick() { insertFixedText(u"mnuItalic"); }
void TMainForm::mnuKeyboardClick() { insertFixedText(u"mnuKeyboard"); }
void TMainForm::mnuYliviivattuClick() { insertFixedText(u"mnuYliviivattu"); }
void TMainForm::mnuVahvakorostusClick() { insertFixedText(u"mnuVahvakorostus"); }
void TMainForm::mnuSubscriptClick() { insertFixedText(u"mnuSubscript"); }
void TMainForm::mnuSuperscriptClick() { insertFixedText(u"mnuSuperscript"); }
void TMainForm::mnuTypewritertekstiClick() { insertFixedText(u"mnuTypewriterteksti"); }
void TMainForm::mnuAlleviivattuClick() { insertFixedText(u"mnuAlleviivattu"); }
void TMainForm::mnuRivinvaihtoClick() { insertFixedText(u"mnuRivinvaihto"); }
void TMainForm::mnuEitaukoaClick() { insertFixedText(u"mnuEitaukoa"); }
void TMainForm::mnuSanataukoClick() { insertFixedText(u"mnuSanatauko"); }
void TMainForm::mnuListanyksikkClick() { insertFixedText(u"mnuListanyksikk"); }
void TMainForm::mnuMrityksenotsikkoClick() { insertFixedText(u"mnuMrityksenotsikko"); }
void TMainForm::mnuMrittelynkohdeClick() { insertFixedText(u"mnuMrittelynkohde"); }
void TMainForm::mnuARRAYClick() { insertFixedText(u"mnuARRAY"); }
void TMainForm::mnuABOVEClick() { insertFixedText(u"mnuABOVE"); }
void TMainForm::mnuBELOWClick() { insertFixedText(u"mnuBELOW"); }
void TMainForm::mnuLaatikkoClick() { insertFixedText(u"mnuLaatikko"); }
void TMainForm::mnuMATHClick() { insertFixedText(u"mnuMATH"); }
void TMainForm::mnuOVERClick() { insertFixedText(u"mnuOVER"); }
void TMainForm::mnuJuuriClick() { insertFixedText(u"mnuJuuri"); }
void TMainForm::mnuNelinjuuriClick() { insertFixedText(u"mnuNelinjuuri"); }
void TMainForm::mnuTEXTClick() { insertFixedText(u"mnuTEXT"); }

void TMainForm::mnuNEXTIDClick() { insertPrompted(u"mnuNEXTID"); }
void TMainForm::mnuDokumentintyClick() { insertPrompted(u"mnuDokumentinty"); }
void TMainForm::mnuSPOTClick() { insertPrompted(u"mnuSPOT"); }
void TMainForm::mnuSTYLEClick() { insertPrompted(u"mnuSTYLE"); }
void TMainForm::mnuKommenttiClick() { insertPrompted(u"mnuKommentti"); }
void TMainForm::mnuTABTOClick() { insertPrompted(u"mnuTABTO"); }

void TMainForm::mnuMenulistaClick() { insertList(u"mnuMenulista"); }
void TMainForm::mnuHakemistolistaClick() { insertList(u"mnuHakemistolista"); }
void TMainForm::mnuListanmrittelyClick() { insertList(u"mnuListanmrittely"); }

void TMainForm::mnuKappaleClick()
{
    if (const auto values = dlgKappale->Execute())
        Markup::insertText(MenuMarkup::paragraphMarkup(*values));
}

void TMainForm::PvmKlo1Click()
{
    Markup::insertText(MenuMarkup::currentDateTimeText());
}

void TMainForm::mnuAlkurunkoClick()
{
    // Piece by piece, so that each piece's last line is coloured.
    for (const QString &piece : MenuMarkup::skeletonTexts(MenuMarkup::currentDateTimeText()))
        Markup::insertText(piece);
}

void TMainForm::mnuVrinumeroClick()
{
    if (ColorDialog1.Execute(this))
        Markup::insertText(TKelmikoHelp::ColorNumber(ColorDialog1.Color));
}

void TMainForm::connectMarkupCommands()
{
    struct Command
    {
        const char *name;
        void (TMainForm::*handler)();
    };
    // The items of the insert menu that need no tag dialog.
    static constexpr Command menuItems[] = {
        {"mnuHTML", &TMainForm::mnuHTMLClick},
        {"mnuTITLE", &TMainForm::mnuTITLEClick},
        {"mnuHEAD", &TMainForm::mnuHEADClick},
        {"mnuBANNER", &TMainForm::mnuBANNERClick},
        {"mnuISINDEX", &TMainForm::mnuISINDEXClick},
        {"mnuDIV", &TMainForm::mnuDIVClick},
        {"mnuEikehyksi", &TMainForm::mnuEikehyksiClick},
        {"mnuADDRESS", &TMainForm::mnuADDRESSClick},
        {"mnuBLOCKQUOTE", &TMainForm::mnuBLOCKQUOTEClick},
        {"mnuBYLINE", &TMainForm::mnuBYLINEClick},
        {"mnuKeskit", &TMainForm::mnuKeskitClick},
        {"mnuLITERAL", &TMainForm::mnuLITERALClick},
        {"mnuPRE", &TMainForm::mnuPREClick},
        {"mnuLyhenne", &TMainForm::mnuLyhenneClick},
        {"mnuKirjainsana", &TMainForm::mnuKirjainsanaClick},
        {"mnuArgumentti", &TMainForm::mnuArgumenttiClick},
        {"mnuSitaatti", &TMainForm::mnuSitaattiClick},
        {"mnuKoodi", &TMainForm::mnuKoodiClick},
        {"mnuEsimerkinmritys", &TMainForm::mnuEsimerkinmritysClick},
        {"mnuKysely", &TMainForm::mnuKyselyClick},
        {"mnuPERSON", &TMainForm::mnuPERSONClick},
        {"mnuEsimerkki", &TMainForm::mnuEsimerkkiClick},
        {"mnuMuuttuja", &TMainForm::mnuMuuttujaClick},
        {"mnuVilkuva", &TMainForm::mnuVilkuvaClick},
        {"mnuLihavoitu", &TMainForm::mnuLihavoituClick},
        {"mnuKorostus", &TMainForm::mnuKorostusClick},
        {"mnuItalic", &TMainForm::mnuItalicClick},
        {"mnuKeyboard", &TMainForm::mnuKeyboardClick},
        {"mnuYliviivattu", &TMainForm::mnuYliviivattuClick},
        {"mnuVahvakorostus", &TMainForm::mnuVahvakorostusClick},
        {"mnuSubscript", &TMainForm::mnuSubscriptClick},
        {"mnuSuperscript", &TMainForm::mnuSuperscriptClick},
        {"mnuTypewriterteksti", &TMainForm::mnuTypewritertekstiClick},
        {"mnuAlleviivattu", &TMainForm::mnuAlleviivattuClick},
        {"mnuRivinvaihto", &TMainForm::mnuRivinvaihtoClick},
        {"mnuEitaukoa", &TMainForm::mnuEitaukoaClick},
        {"mnuSanatauko", &TMainForm::mnuSanataukoClick},
        {"mnuListanyksikk", &TMainForm::mnuListanyksikkClick},
        {"mnuMrityksenotsikko", &TMainForm::mnuMrityksenotsikkoClick},
        {"mnuMrittelynkohde", &TMainForm::mnuMrittelynkohdeClick},
        {"mnuARRAY", &TMainForm::mnuARRAYClick},
        {"mnuABOVE", &TMainForm::mnuABOVEClick},
        {"mnuBELOW", &TMainForm::mnuBELOWClick},
        {"mnuLaatikko", &TMainForm::mnuLaatikkoClick},
        {"mnuMATH", &TMainForm::mnuMATHClick},
        {"mnuOVER", &TMainForm::mnuOVERClick},
        {"mnuJuuri", &TMainForm::mnuJuuriClick},
        {"mnuNelinjuuri", &TMainForm::mnuNelinjuuriClick},
        {"mnuTEXT", &TMainForm::mnuTEXTClick},
        {"mnuNEXTID", &TMainForm::mnuNEXTIDClick},
        {"mnuDokumentinty", &TMainForm::mnuDokumentintyClick},
        {"mnuSPOT", &TMainForm::mnuSPOTClick},
        {"mnuSTYLE", &TMainForm::mnuSTYLEClick},
        {"mnuKommentti", &TMainForm::mnuKommenttiClick},
        {"mnuTABTO", &TMainForm::mnuTABTOClick},
        {"mnuMenulista", &TMainForm::mnuMenulistaClick},
        {"mnuHakemistolista", &TMainForm::mnuHakemistolistaClick},
        {"mnuListanmrittely", &TMainForm::mnuListanmrittelyClick},
        {"mnuKappale", &TMainForm::mnuKappaleClick},
        {"PvmKlo1", &TMainForm::PvmKlo1Click},
        {"mnuAlkurunko", &TMainForm::mnuAlkurunkoClick},
        {"mnuVrinumero", &TMainForm::mnuVrinumeroClick},
    };
    // Each item's toolbar button and pop-up item come with it.
    for (const Command &command : menuItems)
        onCommand(command.name, command.handler);
}
