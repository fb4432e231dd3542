/*
 * Describes the BODY dialog: a picture field and five colour fields, each tied to one attribute by
 * its control name. The constructor gives this form to the base class, and element() supplies the
 * markup function, so a new attribute needs an entry in both lists of the form.
 */
#include "body.h"

#include "Kuvad.h"

QPointer<TdlgBody> dlgBody;

const Tag::Form &TdlgBody::Table()
{
    using namespace Tag;
    // cmbLinkki, cmbKlinkki and cmbAlinkki feed LINK, VLINK and ALINK in that order; a mix-up
    // would still compile. The colours go through colourAttribute(), the picture through
    // attribute().
    static const Form form{
        .name = "dlgBody",
        .caption = "BODY",
        .helpContext = 308,
        .controls =
            {
                edit("txtKuva", "Taustakuva:"),
                browse("SpeedButton1", "txtKuva", QString()).choosesWith(ChooseImageFile),
                colour("cmbTausta", "Taustan Väri", clBtnFace, clDesktop),
                colour("cmbTeksti", "Tekstin Väri:", clBlack),
                colour("cmbLinkki", "Linkin Väri", clBlue),
                colour("cmbKlinkki", "Käytetyn Linkin Väri:", clRed),
                colour("cmbAlinkki", "Aktiivisen Linkin Väri:", clPurple),
            },
        .markup = element("<BODY",
                          {attribute("BACKGROUND", "txtKuva"), colourAttribute("BGCOLOR", "cmbTausta"),
                           colourAttribute("TEXT", "cmbTeksti"), colourAttribute("LINK", "cmbLinkki"),
                           colourAttribute("VLINK", "cmbKlinkki"), colourAttribute("ALINK", "cmbAlinkki")},
                          "></BODY>"),
        // This dialog has no show handler.
        .fixesFontsOnShow = false,
    };
    return form;
}

TdlgBody::TdlgBody(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_body.cpp"
