#include "TApplication.h"

#include "ApplicationTitle.h"
#include "ErrorReport.h"
#include "SessionEnd.h"
#include "TMessageBox.h"
#include "TooltipController.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

// The icon is compiled in from its text form: no image plugin to load at start.
#include "MAINICON.xpm"

// The icon in its drawn size and enlarged pixel by pixel to 64 and 128, so
// that the pixel art stays sharp on a screen drawn at 2 or 4 times.
QIcon ApplicationIcon()
{
    const QImage image = QPixmap(MAINICON).toImage();
    QIcon icon(QPixmap::fromImage(image));
    for (int factor : {2, 4})
        icon.addPixmap(QPixmap::fromImage(
            image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : TApplication(argc, argv,
                   std::make_unique<StartupMessages>(ApplicationTitle(ProgramFile(argc, argv))))
{}

TApplication::TApplication(int &argc, char **argv, std::unique_ptr<StartupMessages> startupMessages)
    : QApplication(argc, argv), tooltips_(std::make_unique<TooltipController>()),
      sessionEnd_(std::make_unique<SessionEnd>())
{
    startupMessages->Release();

    // The application name is also the window class the desktop groups the
    // window under, matching rilo_mj.desktop.
    setApplicationName(startupMessages->Title());
    setDesktopFileName(QStringLiteral("rilo_mj"));
    setWindowIcon(ApplicationIcon());

    // The windows are drawn for MS PGothic; IPA's P Gothic has the same metrics.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("Droid Sans Japanese")});

    // The windows are laid out to the pixel; Fusion is the style they are laid
    // out for, whatever the desktop's own style.
    setStyle(QStringLiteral("Fusion"));

    installEventFilter(tooltips_.get());
}

TApplication::~TApplication()
{
    forms_.clear();
}

int TApplication::Run()
{
    if (!forms_.empty())
        forms_.front()->show();
    return exec();
}

void TApplication::RunCommand(const std::function<void()> &command) noexcept
{
    // RunCommand is the last frame before Qt's. The box copies no more of the
    // message than it shows.
    RunReported(command, [this](const ErrorMessage &message) { ShowException(message.text); });
}

void TApplication::ShowException(std::string_view message)
{
    TMessageBox::Show(Title(), message, BoxKind::Error);
}

void TApplication::ShowStartupFailure(const std::exception &error)
{
    TMessageBox::Show(
        FromUtf8(kStartupFailureTitle), MessageOf(error).text, BoxKind::Error,
        StartupFailureHeading(applicationFilePath().toStdString(), ClassNameOf(error)));
}
