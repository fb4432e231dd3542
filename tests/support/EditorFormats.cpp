#include "EditorFormats.h"

namespace TestSupport {

QString formatMask(const TRichEdit *editor, int line)
{
    static const char letters[] = {'.', 'G', 'R'};
    QString mask;
    const qsizetype start = editor->lineStart(line);
    for (qsizetype i = 0; i < editor->lineLength(line); ++i)
        mask += QLatin1Char(letters[int(editor->formatAt(start + i))]);
    return mask;
}

void giveTypingFormat(TRichEdit *editor, TagFormat format)
{
    if (editor->length() > 0) {
        editor->setFormat(0, editor->length(), format);
        return;
    }
    // Text goes in with the format of the character before it, or of the
    // selected one it replaces.
    editor->replaceSelection(QStringLiteral("x"));
    editor->setFormat(0, 1, format);
    editor->select(0, 1);
}

} // namespace TestSupport
