/*
 * Builds a BGSOUND tag from a sound file and a repeat setting. Table() names soundMarkup(), which
 * writes SRC and then passes the open tag to LoopPart for the repeat part.
 */
#include "taani.h"

#include "LoopPart.h"

QPointer<TdlgTaani> dlgTaani;

namespace {

QString soundMarkup(const Tag::Values &values)
{
    // The steps share one TagText, and close() comes last because it ends the tag and returns the
    // text.
    TagText tag(u"<BGSOUND");
    tag.attribute(u"SRC", values.text("txtTiedosto"));
    LoopPart::append(tag, values);
    return tag.close(u">");
}

} // namespace

const Tag::Form &TdlgTaani::Table()
{
    using namespace Tag;
    // The file filter is three pairs of label and pattern, split by bars; a new type needs both
    // halves.
    static const Form form{
        .name = "dlgTaani",
        .caption = "Tausta Ääni",
        .helpContext = 305,
        .controls =
            {
                edit("txtTiedosto", "Tiedosto:"),
                browse("SpeedButton1", "txtTiedosto",
                       "WAV Äänitiedostot (*.wav)|*.wav|AU Äänitiedostot (*.au)|*.au|Kaikki Tiedostot (*.*)|*.*"),
                check("cbJatkuva", "Jatkuva Soitto").flipsEnabledOf("SpinEdit1"),
                spin("SpinEdit1", "LOOP:"),
            },
        .markup = soundMarkup,
    };
    return form;
}

TdlgTaani::TdlgTaani(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_taani.cpp"
