#pragma once

#include <QString>
#include <optional>

namespace platform {

// One Linux IIO pressure channel under the sysfs root (a folder with a `name` file and
// in_pressure_input, or in_pressure_raw with optional offset and scale). The kernel's IIO
// ABI gives kPa; readings outside a plausible air pressure are refused, because some old
// drivers reported hPa.
class IioPressureDevice
{
public:
    struct Reading
    {
        std::optional<double> kPa; // present only for a finite, plausible pressure
        QString error;             // why there is no pressure
    };

    // The sysfs root searched for devices: the IIO_ROOT setting (VINDEMARK_IIO_ROOT).
    static QString defaultRoot();
    // The first pressure device folder under `root` in name order; empty when none.
    static QString find(const QString &root);
    // True for pressures that air at ground level can have (about 30 to 110 kPa).
    static bool isPlausible(double kPa);

    explicit IioPressureDevice(const QString &folder);
    QString folder() const { return m_folder; }
    QString name() const;
    Reading read() const;

    static constexpr double kMinKPa = 30.0;
    static constexpr double kMaxKPa = 110.0;

private:
    std::optional<double> number(const QString &file, QString *error) const;

    QString m_folder;
};

} // namespace platform
