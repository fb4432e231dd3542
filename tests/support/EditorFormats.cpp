#include "EditorFormats.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace TestSupport {

QTextCharFormat userFormat()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(QColor(Qt::blue));
    return format;
}

QString formatMask(QPlainTextEdit *editor, int blockNumber)
{
    QString mask;
    const QTextBlock block = editor->document()->findBlockByNumber(blockNumber);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const bool bold = format.fontWeight() == QFont::Bold;
        const QBrush brush = format.foreground();
        QChar letter = QLatin1Char('?');
        if (!bold && brush.style() == Qt::NoBrush)
            letter = QLatin1Char('.');
        else if (bold && brush.color() == QColor(0, 100, 0))
            letter = QLatin1Char('G');
        else if (bold && brush.color() == QColor(105, 0, 0))
            letter = QLatin1Char('R');
        else if (format == userFormat())
            letter = QLatin1Char('B');
        mask += QString(fragment.length(), letter);
    }
    return mask;
}

} // namespace TestSupport
