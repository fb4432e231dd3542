/*
 * Builds an OL element from the dialog's check box, radio buttons and start number. Table() lays
 * out the controls and names orderedListMarkup() as the function that turns their values into
 * text.
 */
#include "jtettylista.h"

QPointer<TdlgJarjestetty> dlgJarjestetty;

namespace {

// A compact list has neither a type nor a start number.
QString orderedListMarkup(const Tag::Values &values)
{
    using namespace Tag;
    static const QList<Piece> compact{flag("cbKompakti", " COMPACT")};
    static const QList<Piece> typeAndStart{
        flag("rbIsotRoom", " TYPE=I"), flag("rbIsot", " TYPE=A"),        flag("rbPienetRoom", " TYPE=i"),
        flag("rbPienet", " TYPE=a"),   attribute("START", "txtAloitus"),
    };
    // With cbKompakti ticked, a choice of rbIsot and a start of 5 are both ignored, and COMPACT is
    // all that is added to OL.
    return text("<OL", values.isChecked("cbKompakti") ? compact : typeAndStart, "></OL>", values);
}

} // namespace

const Tag::Form &TdlgJarjestetty::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgJarjestetty",
        .caption = "Järjestetty Lista",
        .helpContext = 303,
        .controls =
            {
                check("cbKompakti", "Kompakti"),
                radio("rbOletus", "Oletus"),
                radio("rbIsotRoom", "Isot Roomalaiset Numerot"),
                radio("rbIsot", "Isot Numerot"),
                radio("rbPienetRoom", "Pienet Roomalaiset Numerot"),
                radio("rbPienet", "Pienet Numerot"),
                edit("txtAloitus", "Aloitus Numero:"),
            },
        .markup = orderedListMarkup,
    };
    return form;
}

TdlgJarjestetty::TdlgJarjestetty(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_jtettylista.cpp"
