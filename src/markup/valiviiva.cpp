/*
 * Describes a dialog that writes a horizontal rule, either bare or with attributes. The form hands
 * the control values to a function, since the result depends on several controls at once.
 */
#include "valiviiva.h"

QPointer<TdlgValiviiva> dlgValiviiva;

namespace {

// A plain rule ignores every other control.
QString ruleMarkup(const Tag::Values &values)
{
    // Only this button is asked: "rbLaaja" is not read, so whenever "rbPelkka" is unchecked the
    // full form is written.
    if (values.isChecked("rbPelkka"))
        return QStringLiteral("<HR>");
    QString width = values.text("txtLeveys");
    // A width of 50 with the box checked becomes "50%"; an empty width stays empty, so a lone
    // percent sign is not written.
    if (!width.isEmpty() && values.isChecked("cbProsentti"))
        width += QLatin1Char('%');
    return TagText(u"<HR")
        .attribute(u"ALIGN", values.text("cmbKohdistus"))
        .attribute(u"SIZE", values.text("txtKoko"))
        .attribute(u"WIDTH", width)
        .flag(u"NOSHADE", values.isChecked("cbVarjo"))
        .close(u">");
}

} // namespace

const Tag::Form &TdlgValiviiva::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgValiviiva",
        .caption = "Väliviiva",
        .helpContext = 357,
        .controls =
            {
                radio("rbPelkka", "Pelkistetty"),
                radio("rbLaaja", "Laajennettu"),
                edit("txtKoko", "Koko:"),
                edit("txtLeveys", "Leveys:"),
                check("cbProsentti", "Prosenttia").besidePrevious(),
                combo("cmbKohdistus", "Kohdistus:", {"", "left", "center", "right"}),
                check("cbVarjo", "Ei Varjoa"),
            },
        .markup = ruleMarkup,
    };
    return form;
}

TdlgValiviiva::TdlgValiviiva(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_valiviiva.cpp"
