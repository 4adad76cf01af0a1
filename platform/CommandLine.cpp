/*
 * Checks the app's command line before QApplication sees it. parse() registers help, version, the
 * app's own value options from kOwnOptions, and Qt's own options hidden from help, so that Qt's
 * options also pass. Help and version return their output with exit status 0. A parse error, or an
 * own option that fails its check, gives status 2 and a message. Otherwise the arguments come back
 * with the own options rewritten as --name=value. Each check returns an empty string for a usable
 * value and a message otherwise.
 */
#include "CommandLine.h"

#include "FileKind.h"
#include "Screen.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

// Exit status for a command line that cannot be run, as command-line tools use it.
constexpr int kUsageError = 2;

// One of the app's own value options: its name, the value name and description for the help, and a
// check returning an empty string for a usable value.
struct OwnOption
{
    const char *name;
    const char *valueName;
    const char *description;
    QString (*check)(const QString &value);
};

// parse() checks the options in this order and reports only the first that fails.
const OwnOption kOwnOptions[] = {
    {"screen", "WIDTHxHEIGHT[@SCALE][:phone|:pad]",
     "Lay the app out for a screen of this size in points, e.g. 768x1024@2:pad.",
     &CommandLine::screenError},
    {"nmea", "SOURCE",
     "Take positions from NMEA: serial:DEVICE, socket://HOST:PORT or a recorded file.",
     &CommandLine::nmeaError},
    {"pressure-trace", "FILE", "Replay a recorded pressure trace as the barometer.",
     &CommandLine::fileError},
};

// Qt's own options, which QApplication takes off the command line later.
const char *const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
// These take no value, so they are registered as flags.
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb"};

const OwnOption *ownOption(const QString &name)
{
    for (const OwnOption &option : kOwnOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Our options as --name=value, whichever form they were given in; all else as given.
QStringList normalized(const QStringList &arguments)
{
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The program name, non-options and "--" are kept as they are.
        if (i == 0 || !argument.startsWith(u'-') || argument == u"--") {
            result << argument;
            continue;
        }
        // Both -name and --name are read, matching the parser's single-dash long option mode.
        QString body = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = body.indexOf(u'=');
        const QString name = equals < 0 ? body : body.left(equals);
        // Anything not among the own options, Qt's included, passes through unchanged.
        if (!ownOption(name)) {
            result << argument;
            continue;
        }
        QString value = equals < 0 ? QString() : body.mid(equals + 1);
        // E.g. "--screen 768x1024" becomes "--screen=768x1024", consuming the next argument; a
        // missing value has already failed parser.parse().
        if (equals < 0 && i + 1 < arguments.size())
            value = arguments[++i];
        result << QStringLiteral("--%1=%2").arg(name, value);
    }
    return result;
}

} // namespace

QString CommandLine::screenError(const QString &value)
{
    // The message gives the accepted ranges from Screen's limits.
    return Screen::parseOption(value) ? QString()
                                      : QStringLiteral("expected WIDTHxHEIGHT[@SCALE][:phone|:pad] "
                                                       "with sides of %1 to %2 points and a "
                                                       "scale of 1 to %3")
                                            .arg(Screen::kMinSide)
                                            .arg(Screen::kMaxSide)
                                            .arg(Screen::kMaxScale);
}

QString CommandLine::nmeaError(const QString &value)
{
    if (value.startsWith(u"socket://")) {
        const QUrl url(value);
        return !url.host().isEmpty() && url.port() > 0
                   ? QString()
                   : QStringLiteral("expected socket://HOST:PORT");
    }
    if (value.startsWith(u"serial:")) {
        // Seven is the length of "serial:".
        const QString device = value.mid(7);
        switch (FileKind::of(device)) {
        case FileKind::Missing:
            return QStringLiteral("no such device: %1").arg(device);
        case FileKind::CharacterDevice:
            return {};
        default:
            return QStringLiteral("not a serial device: %1").arg(device);
        }
    }
    // A receiver's device may be named without "serial:" too.
    if (FileKind::of(value) == FileKind::CharacterDevice)
        return {};
    // Anything else is taken as a recorded file.
    return fileError(value);
}

QString CommandLine::fileError(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("no file given");
    // A pipe or a device could block the reader for good: only plain files are replayed.
    switch (FileKind::of(value)) {
    case FileKind::Missing:
        return QStringLiteral("no such file: %1").arg(value);
    case FileKind::Regular:
        break;
    default:
        return QStringLiteral("not a regular file: %1").arg(value);
    }
    if (!QFileInfo(value).isReadable())
        return QStringLiteral("not a readable file: %1").arg(value);
    return {};
}

CommandLine::Result CommandLine::parse(const QString &name, const QString &version,
                                       const QStringList &arguments)
{
    QCommandLineParser parser;
    // With ParseAsLongOptions, -screen is read as --screen, and -h and -v still match because
    // their names are single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Barometer and altimeter."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(showVersion);
    for (const OwnOption &own : kOwnOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(own.name),
                                            QString::fromLatin1(own.description),
                                            QString::fromLatin1(own.valueName)));
    for (const char *qt : kQtValueOptions) {
        // Qt's value options are registered with a value so that, e.g., the value after -style is
        // not taken as a positional argument.
        QCommandLineOption option(QString::fromLatin1(qt), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *qt : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(qt));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("url"),
                                 QStringLiteral("A link of the app's scheme; it only brings the "
                                                "app to the front."),
                                 QStringLiteral("[url]"));

    Result result;
    const QString tryHelp = QStringLiteral("Try '%1 --help' for more information.\n").arg(name);
    // The error names the program, gives the parser's message and ends with the hint to try
    // --help.
    if (!parser.parse(arguments)) {
        result.exitStatus = kUsageError;
        result.error = QStringLiteral("%1: %2\n%3").arg(name, parser.errorText(), tryHelp);
        return result;
    }
    if (parser.isSet(help)) {
        result.exitStatus = 0;
        // The executable name placeholder in the help text is replaced by `name`.
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), name);
        return result;
    }
    if (parser.isSet(showVersion)) {
        result.exitStatus = 0;
        result.output = QStringLiteral("%1 %2\n").arg(name, version);
        return result;
    }
    for (const OwnOption &own : kOwnOptions) {
        const QString option = QString::fromLatin1(own.name);
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        // Only options that were given are checked.
        const QString problem = own.check(value);
        if (!problem.isEmpty()) {
            result.exitStatus = kUsageError;
            result.error =
                QStringLiteral("%1: --%2=%3: %4\n%5").arg(name, option, value, problem, tryHelp);
            return result;
        }
    }
    // The arguments are normalized only once every given own option has passed its check.
    result.arguments = normalized(arguments);
    return result;
}

} // namespace platform
