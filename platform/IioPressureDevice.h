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
    // Why a reading has no pressure.
    enum class Fault
    {
        None,
        NoChannel,   // no device, or no pressure channel in its folder
        Unreadable,  // a file that cannot be opened or read
        NotANumber,  // a file that holds no finite number
        Implausible, // a number no air pressure has
    };
    struct Reading
    {
        std::optional<double> kPa; // present only for a finite, plausible pressure
        Fault fault = Fault::None;
        QString error; // why there is no pressure
    };
    // An attribute holds one number; sysfs never gives more than a page. More is no
    // attribute (a link to /dev/zero, a huge file) and is not read beyond this.
    static constexpr qint64 kMaxAttributeBytes = 4096;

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
    std::optional<double> number(const QString &file, Reading *reading) const;

    QString m_folder;
};

} // namespace platform
