/*
 * Builds the about box in code and keeps its two memory figures up to date. The constructor lays
 * out the controls and starts the timer, and each tick reads the memory status, has memoryFigures
 * turn it into text and puts that into the labels. FormShow, which TDialog calls on each new
 * showing, loads the picture and refreshes the figures without waiting for a tick.
 */
#include "tietoja.h"

#include "SlashSource.h"
#include "components/Jresfix.h"
#include "components/LinkLabel.h"
#include "platform/MemoryStatus.h"
#include "platform/ResourceModule.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The QPointer turns null by itself when the box is deleted, so it can be tested before use.
QPointer<TAboutBox> AboutBox;

namespace {

// Client area in logical pixels. It is a lower bound, as the constructor enlarges it to the
// layout's minimum size hint.
constexpr QSize ClientSize(357, 243);
constexpr QSize PictureSize(124, 92);
constexpr int RefreshIntervalMs = 1000;

QLabel *label(const QString &text, const QString &name, QWidget *parent)
{
    auto *control = new QLabel(text, parent);
    control->setObjectName(name);
    return control;
}

// The protocol and the target are handed over apart, while the caption is free text: the mail link
// shows a caption that is not its address.
TLinkLabel *linkLabel(const QString &name, const QString &caption, const QString &protocol, const QString &target,
                      const QString &hint, QWidget *parent)
{
    auto *link = new TLinkLabel(parent);
    link->setObjectName(name);
    link->setText(caption);
    link->setProtocol(protocol);
    link->setLinkTo(target);
    link->setToolTip(hint);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

MemoryFigures memoryFigures(const TMemoryStatus &status, const QLocale &locale)
{
    // Grouped even in a locale that leaves it out by default (C).
    QLocale grouped = locale;
    // Clearing this one flag leaves the locale's other number options as they were.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // The division drops a part kilobyte: 67108864 bytes give 65536, shown as "65,536 KB" where
    // the separator is a comma. In the second text the last percent sign has no digit after it, so
    // arg leaves it in place and a load of 42 reads "42 %".
    return {grouped.toString(qulonglong(status.dwTotalPhys / 1024)) + QStringLiteral(" KB"),
            QStringLiteral("%1 %").arg(status.dwMemoryLoad)};
}

TAboutBox::TAboutBox(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Tietoja Kelmikostä"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setFixedSize(PictureSize);
    Image1 = label(QString(), QStringLiteral("Image1"), Panel1);
    Image1->setScaledContents(true);
    // The picture is placed by hand, with no layout in the panel, so the frame style, line width
    // and fixed size must be set before contentsRect is read. Scaled contents then stretch a
    // bitmap of another size to fill it.
    Image1->setGeometry(Panel1->contentsRect());

    Label1 = label(QStringLiteral("Versio 2.0"), QStringLiteral("Label1"), this);
    LinkLabel1 = linkLabel(QStringLiteral("LinkLabel1"), MakerLinks::MailCaption, QStringLiteral("mailto:"),
                           MakerLinks::MailTo, QStringLiteral("Klikkaa lähettääksesi minulle sähköpostia"), this);
    LinkLabel2 = linkLabel(QStringLiteral("LinkLabel2"), MakerLinks::HomePageProtocol + MakerLinks::HomePage,
                           MakerLinks::HomePageProtocol, MakerLinks::HomePage,
                           QStringLiteral("Klikkaamalla pääset Kelmiko kotisivulle"), this);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    Label3 = label(QStringLiteral("Fyysistä Muistia Käytettävänä:"), QStringLiteral("Label3"), this);
    // Both figures show "0" until the first successful reading.
    PhysMem = label(QStringLiteral("0"), QStringLiteral("PhysMem"), this);
    Label4 = label(QStringLiteral("Muistia Käytössä:"), QStringLiteral("Label4"), this);
    FreeRes = label(QStringLiteral("0"), QStringLiteral("FreeRes"), this);

    OKButton = DialogKit::button(QStringLiteral("OK"), QStringLiteral("OKButton"), this);
    // As the default button it also answers Enter.
    OKButton->setDefault(true);
    // Closing is all it does: the result is Cancel, as Escape's is.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The casts give the list a single element type; a label and a link label side by side would
    // not let the loop deduce one.
    for (QWidget *text :
         {static_cast<QWidget *>(Label1), static_cast<QWidget *>(LinkLabel1), static_cast<QWidget *>(LinkLabel2)})
        texts->addWidget(text);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->setSpacing(15);
    top->addWidget(Panel1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->addWidget(Label3, 0, 0, Qt::AlignRight);
    figures->addWidget(PhysMem, 0, 1);
    figures->addWidget(Label4, 1, 0, Qt::AlignRight);
    figures->addWidget(FreeRes, 1, 1);
    // The label column takes the spare width and is right-aligned, so the labels stay next to
    // their figures. The minimum width of the second column keeps them from shifting when a figure
    // gets a digit more or less.
    figures->setColumnStretch(0, 1);
    figures->setColumnMinimumWidth(1, 90);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 18, 10);
    column->addLayout(top);
    column->addWidget(Bevel1);
    column->addLayout(figures);
    column->addStretch();
    column->addLayout(buttons);
    // The box's own size, or more where this system's fonts need it.
    resize(ClientSize.expandedTo(minimumSizeHint()));

    // The timer starts with the box, not with its showing, so it ticks while the box is hidden
    // too. As a child of the box it is deleted with it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(RefreshIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    Timer1->start();
}

void TAboutBox::FormShow()
{
    TJResFix::FixMainWindow();
    // Without the resource module there is no picture to fetch, and the handler ends here. The
    // figures then wait for the timer's next tick.
    if (!loadResourceModuleOrTell(this))
        return;
    // The pixel ratio is read at each showing, so the picture is asked for at the ratio the box
    // has then.
    Image1->setPixmap(ResourceModule::Bitmap(QStringLiteral("BITMAP_ANI"), devicePixelRatioF()));
    // A direct call, so that the box does not open with figures left from the last tick.
    Timer1Timer();
}

void TAboutBox::Timer1Timer()
{
    // A figure that cannot be read keeps what it showed.
    const std::optional<TMemoryStatus> status = MemoryStatus::GlobalMemoryStatus();
    // The status is optional: an empty one leaves both labels alone, and the next tick tries
    // again.
    if (!status)
        return;
    const MemoryFigures figures = memoryFigures(*status, QLocale());
    PhysMem->setText(figures.PhysMem);
    FreeRes->setText(figures.FreeRes);
}

#include "moc_tietoja.cpp"
