#include "StartupMessages.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A message handler is a plain function: this is how it finds the messages
// being held. Set only while a StartupMessages holds.
StartupMessages *holder = nullptr;

// Qt's own report that a platform plugin failed: "Could not find the Qt
// platform plugin "wayland" in """ or "Could not load ... even though it was
// found."
QString FailedPlugin(const StartupMessages::Message &message)
{
    static const QRegularExpression failed(
        QStringLiteral(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"));
    if (message.category != QLatin1String("qt.qpa.plugin"))
        return {};
    return failed.match(message.text).captured(2);
}

} // namespace

StartupMessages::StartupMessages(QString title) : title_(std::move(title))
{
    holder = this;
    holding_ = true;
    previous_ = qInstallMessageHandler(&StartupMessages::Handler);
}

StartupMessages::~StartupMessages()
{
    Release();
}

void StartupMessages::Handler(QtMsgType type, const QMessageLogContext &context,
                              const QString &text)
{
    if (type == QtDebugMsg || !holder)
        return;
    if (type != QtFatalMsg) {
        holder->held_.append({QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    // Qt aborts once a fatal message has been handled, with a core dump. No
    // part of the program stands yet, so there is nothing to finish: the one
    // line is printed and the process ends here, with exit code 1.
    std::fprintf(stderr, "%s\n", qUtf8Printable(FailureLine(holder->title_, holder->held_, text)));
    std::_Exit(1);
}

void StartupMessages::Release()
{
    if (!holding_)
        return;
    holding_ = false;
    qInstallMessageHandler(previous_);
    if (holder == this)
        holder = nullptr;
    for (const Message &message : AfterPlatformStarted(std::exchange(held_, {}))) {
        const QByteArray category = message.category.toLatin1();
        const QLoggingCategory logging(category.isEmpty() ? "default" : category.constData());
        qCWarning(logging).noquote() << message.text;
    }
}

QList<StartupMessages::Message>
StartupMessages::AfterPlatformStarted(const QList<Message> &messages)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < messages.size(); ++i)
        if (!FailedPlugin(messages[i]).isEmpty())
            start = i + 1;
    return messages.mid(start);
}

QString StartupMessages::FailureLine(const QString &title, const QList<Message> &messages,
                                     const QString &fatal)
{
    // Each failed plugin with what was said while it was tried.
    QStringList causes;
    QStringList said;
    bool waylandMissing = false;
    bool waylandFailed = false;
    for (const Message &message : messages) {
        const QString plugin = FailedPlugin(message);
        if (plugin.isEmpty()) {
            said << message.text.simplified();
            continue;
        }
        const bool missing = message.text.startsWith(QLatin1String("Could not find"));
        if (plugin.startsWith(QLatin1String("wayland"))) {
            waylandMissing = waylandMissing || missing;
            waylandFailed = waylandFailed || !missing;
        }
        if (said.isEmpty())
            said << (missing ? QStringLiteral("the Qt platform plugin is not installed")
                             : QStringLiteral("the Qt platform plugin could not be loaded"));
        causes << plugin + QStringLiteral(": ") + said.join(QStringLiteral(", "));
        said.clear();
    }
    causes << said;
    if (causes.isEmpty())
        causes << fatal.section(QLatin1Char('\n'), 0, 0).simplified();
    QString line = title + QStringLiteral(": cannot start: ") + causes.join(QStringLiteral("; "));
    if (waylandMissing)
        line += QStringLiteral(" (install qt6-wayland, or run under X11 with QT_QPA_PLATFORM=xcb)");
    else if (waylandFailed)
        line += QStringLiteral(" (is the Wayland compositor running? Or run under X11 with "
                               "QT_QPA_PLATFORM=xcb)");
    return line;
}
