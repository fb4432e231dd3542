#pragma once

#include "editor/TRichEdit.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The modeless find dialog: find text, whole word, match case, direction,
// Find Next and Cancel. It lives for the run and keeps what the user left in
// it; Cancel only hides it. Find Next is reported through findNext().
class TFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);

    // Shows the dialog, or brings it to the front, ready to type a new find text.
    void Execute();
    // Wide enough for the caption in full in the title bar, before it shows.
    void setVisible(bool visible) override;

    QString FindText() const;
    TRichEdit::FindOptions Options() const;
    // Down unless the user chose up; the replace dialog always searches down.
    TRichEdit::Direction Direction() const;

signals:
    void findNext();

protected:
    enum class Kind { Find, Replace };
    TFindDialog(QWidget *parent, Kind kind);

    // Where the replace dialog adds its own row and buttons.
    QGridLayout *fieldsLayout = nullptr;
    QVBoxLayout *buttonsLayout = nullptr;
    QLineEdit *txtEtsittava = nullptr;

private:
    void updateButtons();

    QCheckBox *cbKokonaiset = nullptr;
    QCheckBox *cbKirjainkoko = nullptr;
    QGroupBox *gbSuunta = nullptr;
    QRadioButton *rbYlos = nullptr;
    QRadioButton *rbAlas = nullptr;
    QPushButton *btnEtsiSeuraava = nullptr;
};

// The modeless replace dialog: the find dialog without a direction, plus the
// replace text and the Replace and Replace All buttons, both reported through
// replace() with ReplaceAll() telling which was pressed.
class TReplaceDialog final : public TFindDialog
{
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget *parent = nullptr);

    QString ReplaceText() const;
    bool ReplaceAll() const { return m_replaceAll; }

signals:
    void replace();

private:
    void emitReplace(bool all);

    QLineEdit *txtKorvaava = nullptr;
    bool m_replaceAll = false;
};

// What the two dialogs' buttons do to an editor; the main window's handlers
// call these on the active document's editor.
namespace FindReplace {

QString notFoundText();
QString notFoundCaption();
QString replacedText(int count);
QString replacedCaption();

// Find Next of either dialog: selects the next match, or tells the user there is none.
void FindNext(const TFindDialog &dialog, TRichEdit *editor);
// Replace or Replace All, as the dialog's ReplaceAll() says. Replace All
// changes the text in one edit and moves the caret after it: `changed` runs
// then, before the closing message, so what reports the caret's place can
// follow.
void Replace(TReplaceDialog &dialog, TRichEdit *editor, const std::function<void()> &changed = {});

} // namespace FindReplace
