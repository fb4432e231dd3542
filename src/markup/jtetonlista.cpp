#include "jtetonlista.h"

QPointer<TdlgJarjestamaton> dlgJarjestamaton;

namespace {

// A compact list has no type. Circle and disc keep the two spaces before
// their TYPE that pages made with this dialog have always had.
QString unorderedListMarkup(const Tag::Values &values)
{
    using namespace Tag;
    static const QList<Piece> compact{flag("cbKompakti", " COMPACT")};
    static const QList<Piece> types{flag("rbYmpyra", "  TYPE=circle"), flag("rbSoikio", "  TYPE=disc"),
                                    flag("rbNelio", " TYPE=square")};
    return text("<UL", values.isChecked("cbKompakti") ? compact : types, "></UL>", values);
}

} // namespace

const Tag::Form &TdlgJarjestamaton::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgJarjestamaton",
        .caption = "Järjetämätön Lista",
        .helpContext = 310,
        .controls =
            {
                check("cbKompakti", "Kompakti"),
                radio("rbOletus", "Oletus"),
                radio("rbYmpyra", "Ympyrä"),
                radio("rbSoikio", "Soikio"),
                radio("rbNelio", "Neliö"),
            },
        .markup = unorderedListMarkup,
    };
    return form;
}

TdlgJarjestamaton::TdlgJarjestamaton(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_jtetonlista.cpp"
