#pragma once

#include "core/TColor.h"

#include <QComboBox>

// A drop-down list of colours by name, each with a swatch: the sixteen
// standard colours, then the system colours. It yields a TColor, so a system
// colour stays a system colour and is resolved through the palette only when
// it is written. The list cannot be typed into; with no entry selected it
// yields DefaultColor.
class TColorComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit TColorComboBox(QWidget *parent = nullptr);

    // The colour of the selected entry, or DefaultColor when none is.
    TColor SelectedColor() const;
    // Selects the entry of this colour. A colour that is not in the list gets
    // an entry of its own at the end, named by its RGB digits.
    void setSelectedColor(TColor color);

    TColor DefaultColor = clBlack;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addColor(TColor color, const QString &name);
    // System colours change with the palette, and their swatches with them:
    // each swatch is redrawn before it is shown when its colour has changed.
    void refreshSwatches();
};
