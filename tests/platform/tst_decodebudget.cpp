#include "platform/DecodeBudget.h"

#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using platform::DecodeBudget;

class TestDecodeBudget : public QObject
{
    Q_OBJECT
private slots:
    void decodesTogetherNeverPassTheBudget();
};

// Decodes on many threads at once, some asking for more than the whole budget (a photo read
// whole): what they hold together never passes the budget, each gets its turn, and all of it
// is given back.
void TestDecodeBudget::decodesTogetherNeverPassTheBudget()
{
    constexpr qint64 kMiB = 1024 * 1024;
    const qint64 sizes[] = {24 * kMiB, 40 * kMiB, 3 * kMiB, 300 * kMiB};
    std::atomic<qint64> peak{0};
    std::atomic<int> granted{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < 4; ++round) {
                const DecodeBudget::Share share(sizes[(t + round) % 4]);
                ++granted;
                const qint64 held = DecodeBudget::inUse();
                qint64 seen = peak.load();
                while (held > seen && !peak.compare_exchange_weak(seen, held)) {
                }
                QThread::msleep(5); // the decode itself
            }
        }));
        threads.back()->start();
    }
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(granted.load(), 8 * 4);
    QCOMPARE(peak.load(), DecodeBudget::kBytes); // an oversized share has held all of it alone
    QCOMPARE(DecodeBudget::inUse(), 0);
}

QTEST_GUILESS_MAIN(TestDecodeBudget)
#include "tst_decodebudget.moc"
