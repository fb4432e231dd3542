#pragma once

#include <QObject>

class TRichEdit;

// A caret that blinks in a line of megabytes keeps a core busy: every blink
// draws the whole line again. While the caret
// sits in such a line of a focused editor it stays lit instead of blinking;
// it blinks again as soon as it leaves the line or the editor the focus.
// Its owner destroys it before the editor.
class SteadyCaret final : public QObject
{
public:
    // Lines longer than this, in characters, hold the caret still.
    static constexpr int LongLine = 100000;

    explicit SteadyCaret(TRichEdit *editor);
    ~SteadyCaret() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void setSteady(bool steady);

    TRichEdit *m_editor;
    bool m_steady = false;
};
