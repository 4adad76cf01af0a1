#pragma once

#include "platform/ScreenController.h"
#include "platform/WebPageDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

namespace platform {
class ActivityIndicatorView;
class WebPage;
} // namespace platform
class WebLoadFailureView;

// The encyclopedia page: the barometer article in the user's first preferred language
// (Italian, German or Spanish, else English) and nothing else. Every address the web view
// would open is written to the log and refused unless it is one of the four articles.
// When the article cannot be loaded (no connection), the page says so in the user's
// language. The web view comes from the web page module; without it the article opens in
// the desktop's browser and the page goes back.
class WebViewController : public platform::ScreenController, public platform::WebPageDelegate
{
    Q_OBJECT
public:
    explicit WebViewController(QWidget *parent = nullptr);

    // Null until the view is built, and when the web page module is missing.
    platform::WebPage *webView() const { return m_webWidget ? m_webView : nullptr; }
    platform::ActivityIndicatorView *loader() const { return m_loader; }

    void creoUI();
    void loadUrl();

    // The article for a preferred language, compared as a whole text: "it", "de" and "es"
    // have their own, anything else (a region part included) gets the English one.
    static QString articleAddressForLanguage(const QString &language);
    // The four article addresses: English, German, Spanish, Italian.
    static QStringList articleAddresses();

    bool webPageShouldStartLoad(const QUrl &url) override;
    void webPageDidRefuseLoad(const QUrl &url) override;
    void webPageDidStartLoad() override;
    void webPageDidFailLoad(const QUrl &url, const QString &error) override;
    void webPageDidFinishLoad(bool ok) override;
    void webPageDidNavigateWithinPage(const QUrl &url) override;

    // Whether the article went to the desktop's browser for want of the module.
    bool openedOutside() const { return m_openedOutside; }
    // Shown in place of the article after a failed load; null until one fails.
    WebLoadFailureView *failureView() const { return m_failure; }

signals:
    // Every load the web view reports finished, whether it succeeded or not.
    void loadFinished(bool ok);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::WebPage *m_webView = nullptr;
    QPointer<QWidget> m_webWidget;
    platform::ActivityIndicatorView *m_loader = nullptr;
    WebLoadFailureView *m_failure = nullptr;
    bool m_openedOutside = false;
};
