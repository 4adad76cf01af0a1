/*
 * Locates a Linux IIO pressure device under a sysfs root and turns its attribute files into a
 * pressure in kPa. read() prefers the processed in_pressure_input and otherwise computes from
 * in_pressure_raw, offset and scale, then refuses values outside kMinKPa to kMaxKPa. Every file
 * goes through number(), which records its failure's Fault and message in the Reading that read()
 * returns, so a Reading carries either a pressure or a reason.
 */
#include "IioPressureDevice.h"

#include "BuildSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace platform {

namespace {

const QString kInput = QStringLiteral("in_pressure_input");
const QString kRaw = QStringLiteral("in_pressure_raw");
const QString kOffset = QStringLiteral("in_pressure_offset");
const QString kScale = QStringLiteral("in_pressure_scale");

// A folder counts only with a name file and at least one of the two pressure files; offset and
// scale alone are not enough.
bool isPressureDevice(const QDir &folder)
{
    return folder.exists(QStringLiteral("name")) && (folder.exists(kInput) || folder.exists(kRaw));
}

} // namespace

QString IioPressureDevice::defaultRoot()
{
    return BuildSettings::value(u"IIO_ROOT");
}

QString IioPressureDevice::find(const QString &root)
{
    const QDir rootDir(root);
    // sysfs lists devices as symbolic links to their folders.
    const QStringList entries = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QDir folder(rootDir.filePath(entry));
        // The first matching folder wins, so of two pressure devices the one whose entry sorts
        // first is used; a missing root lists nothing and gives an empty result.
        if (isPressureDevice(folder))
            return folder.path();
    }
    return {};
}

bool IioPressureDevice::isPlausible(double kPa)
{
    return std::isfinite(kPa) && kPa >= kMinKPa && kPa <= kMaxKPa;
}

IioPressureDevice::IioPressureDevice(const QString &folder) : m_folder(folder) {}

QString IioPressureDevice::name() const
{
    QFile file(QDir(m_folder).filePath(QStringLiteral("name")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(kMaxAttributeBytes)).trimmed();
}

IioPressureDevice::Reading IioPressureDevice::read() const
{
    Reading reading;
    const QDir folder(m_folder);
    double kPa = 0;
    if (folder.exists(kInput)) {
        const auto input = number(kInput, &reading);
        if (!input)
            return reading;
        kPa = *input;
    } else if (!folder.exists(kRaw)) {
        reading.fault = Fault::NoChannel;
        reading.error = QStringLiteral("No pressure channel in %1").arg(m_folder);
        return reading;
    } else {
        const auto raw = number(kRaw, &reading);
        if (!raw)
            return reading;
        // Offset and scale are optional in the ABI: absent means 0 and 1.
        std::optional<double> offset = 0.0;
        std::optional<double> scale = 1.0;
        if (folder.exists(kOffset))
            offset = number(kOffset, &reading);
        // Scale is read only when offset succeeded, so the first failing file's fault and message
        // stay in the reading instead of being overwritten.
        if (offset && folder.exists(kScale))
            scale = number(kScale, &reading);
        if (!offset || !scale)
            return reading;
        // Example: raw 101325, offset 0 and scale 0.001 give 101.325 kPa.
        kPa = (*raw + *offset) * *scale;
    }
    // An hPa value such as 1013 fails here, as does a product that overflowed to infinity.
    if (!isPlausible(kPa)) {
        reading.fault = Fault::Implausible;
        reading.error = QStringLiteral("Pressure %1 from %2 is outside %3-%4 kPa")
                            .arg(kPa)
                            .arg(m_folder)
                            .arg(kMinKPa)
                            .arg(kMaxKPa);
        return reading;
    }
    reading.kPa = kPa;
    return reading;
}

std::optional<double> IioPressureDevice::number(const QString &fileName, Reading *reading) const
{
    QFile file(QDir(m_folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        reading->fault = Fault::Unreadable;
        reading->error =
            QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    // One byte past the bound tells an attribute from something longer.
    const QByteArray text = file.read(kMaxAttributeBytes + 1);
    // A file that opens but fails while being read is Unreadable too.
    if (file.error() != QFileDevice::NoError) {
        reading->fault = Fault::Unreadable;
        reading->error =
            QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.size() > kMaxAttributeBytes ? 0 : text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        reading->fault = Fault::NotANumber;
        reading->error = QStringLiteral("No number in %1").arg(file.fileName());
        return std::nullopt;
    }
    return value;
}

} // namespace platform
