/*
 * Runs the site check on a folder and shows its findings as rows of a list, with a summary line
 * below. Tarkista is where a check starts: it keeps the folder in m_folder, runs
 * SiteCheck::checkSite and hands the result to showFindings. The later actions lean on that stored
 * folder, the repeat button to check it again and an activated row to build the path of its page.
 * Opening the page is left to the OpenPageAt callback.
 */
#include "tarkistus.h"

#include "platform/TApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TfrmTarkistus> frmTarkistus;

namespace {

// The order must match the header labels and the strings that showFindings gives each row, as
// these values index both.
enum Column { FileColumn, LineColumn, MessageColumn };

// With five findings of which two are outside links, the text is "Korjattavaa: 3. Ulkoisia
// linkkejä (ei tarkistettu): 2." With none at all it is just "Ei korjattavaa."
QString summaryOf(const QList<SiteCheck::Finding> &findings)
{
    const auto outside = std::count_if(findings.cbegin(), findings.cend(), [](const SiteCheck::Finding &finding) {
        return finding.kind == SiteCheck::FindingKind::OutsideLink;
    });
    const qsizetype problems = findings.size() - outside;
    const QString found = problems == 0 ? QStringLiteral("Ei korjattavaa.")
                                        : QStringLiteral("Korjattavaa: %1.").arg(problems);
    return outside == 0 ? found : found + QStringLiteral(" Ulkoisia linkkejä (ei tarkistettu): %1.").arg(outside);
}

} // namespace

TfrmTarkistus::TfrmTarkistus(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("frmTarkistus"));
    setWindowTitle(QStringLiteral("Tarkista sivusto"));
    HelpContext = HelpTopic;

    lblKansio = new QLabel(this);
    lblKansio->setObjectName(QStringLiteral("lblKansio"));
    // A folder name may hold characters that look like markup; as plain text it is shown letter
    // for letter.
    lblKansio->setTextFormat(Qt::PlainText);

    auto *listLabel = new QLabel(QStringLiteral("&Huomautukset (avaa sivu kaksoisnapsautuksella):"), this);
    lbTulokset = new QTreeWidget(this);
    lbTulokset->setObjectName(QStringLiteral("lbTulokset"));
    lbTulokset->setHeaderLabels({QStringLiteral("Tiedosto"), QStringLiteral("Rivi"), QStringLiteral("Huomautus")});
    lbTulokset->setRootIsDecorated(false);
    lbTulokset->setUniformRowHeights(true);
    lbTulokset->setMinimumSize(560, 240);
    lbTulokset->header()->setSectionResizeMode(MessageColumn, QHeaderView::Stretch);
    // The buddy gives the list the label's Alt key, and TDialog also takes the list's accessible
    // name from it.
    listLabel->setBuddy(lbTulokset);
    connect(lbTulokset, &QTreeWidget::itemActivated, this, [this] { runGuarded([this] { lbTuloksetDblClick(); }); });

    lblYhteenveto = new QLabel(this);
    lblYhteenveto->setObjectName(QStringLiteral("lblYhteenveto"));

    cbTiukka = DialogKit::checkBox(QStringLiteral("Tarkista myös HTML 4.01:n &elementit ja määritteet"),
                                   QStringLiteral("cbTiukka"), this);
    // These buttons are not auto-default, so Enter pressed in the list does not set off a new
    // check.
    btnTarkista = DialogKit::plainButton(QStringLiteral("&Tarkista uudelleen"), QStringLiteral("btnTarkista"), this);
    btnSulje = DialogKit::plainButton(QStringLiteral("Sulje"), QStringLiteral("btnSulje"), this);
    HelpBtn = DialogKit::plainButton(QStringLiteral("&Apua"), QStringLiteral("HelpBtn"), this);
    connect(btnTarkista, &QPushButton::clicked, this, [this] { runGuarded([this] { btnTarkistaClick(); }); });
    connect(btnSulje, &QPushButton::clicked, this, &QDialog::close);
    connect(HelpBtn, &QPushButton::clicked, this, &TDialog::HelpBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbTiukka);
    buttons->addStretch();
    buttons->addWidget(btnTarkista);
    buttons->addWidget(btnSulje);
    buttons->addWidget(HelpBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblKansio);
    layout->addWidget(listLabel);
    layout->addWidget(lbTulokset, 1);
    layout->addWidget(lblYhteenveto);
    layout->addLayout(buttons);
}

void TfrmTarkistus::Tarkista(const QString &folder)
{
    // On a repeated check the argument is m_folder itself, so this line then assigns the string to
    // itself, which QString allows.
    m_folder = folder;
    lblKansio->setText(QStringLiteral("Kansio: %1").arg(QDir::toNativeSeparators(folder)));
    // The old rows and summary go before the check starts, so a check that throws leaves no
    // results of an earlier run under the new folder name.
    lbTulokset->clear();
    lblYhteenveto->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard takes the wait cursor off on every way out, an exception included. Override
    // cursors stack, so each set needs its own restore.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    showFindings(SiteCheck::checkSite(folder, {cbTiukka->isChecked()}));
}

void TfrmTarkistus::btnTarkistaClick()
{
    // The folder is empty until Tarkista has run once, and then there is nothing to repeat.
    if (!m_folder.isEmpty())
        Tarkista(m_folder);
}

void TfrmTarkistus::showFindings(const QList<SiteCheck::Finding> &findings)
{
    // Two lists split the findings by kind, and each keeps the order in which the check reported
    // them.
    QList<QTreeWidgetItem *> problems;
    QList<QTreeWidgetItem *> outside;
    for (const SiteCheck::Finding &finding : findings) {
        auto *row = new QTreeWidgetItem(QStringList{finding.file, QString::number(finding.line), finding.message});
        row->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (finding.kind == SiteCheck::FindingKind::OutsideLink) {
            // A tree item has no colour for the whole row, so each column is greyed in turn.
            for (int column = FileColumn; column <= MessageColumn; ++column)
                row->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
            outside.append(row);
        } else {
            problems.append(row);
        }
    }
    // The rows were made without a parent; from here on the tree owns and deletes them.
    lbTulokset->addTopLevelItems(problems + outside);
    lbTulokset->resizeColumnToContents(FileColumn);
    lbTulokset->resizeColumnToContents(LineColumn);
    // A current row lets the keyboard work at once, and lbTuloksetDblClick reads its page from the
    // current row.
    if (lbTulokset->topLevelItemCount() > 0)
        lbTulokset->setCurrentItem(lbTulokset->topLevelItem(0));
    lblYhteenveto->setText(summaryOf(findings));
}

void TfrmTarkistus::lbTuloksetDblClick()
{
    const QTreeWidgetItem *row = lbTulokset->currentItem();
    // Calling an empty std::function would throw, so nothing happens until a callback has been
    // set.
    if (!row || !OpenPageAt)
        return;
    // The row's own texts are the data: folder "/sivut" with file "a/b.html" and line "12" calls
    // OpenPageAt with "/sivut/a/b.html" and 12.
    OpenPageAt(m_folder + u'/' + row->text(FileColumn), row->text(LineColumn).toInt());
}
