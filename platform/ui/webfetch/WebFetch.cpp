// The module libtorvane_webfetch.so: the web fetch over Qt Network.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/module/Module.h"
#include "platform/ui/webfetch/WebFetchModule.h"

namespace ui::webfetch {

namespace {

// Makes a QNetworkAccessManager with no parent, so the caller owns it, as the table's contract
// requires.
QObject* createSession() {
  return new QNetworkAccessManager;
}

// A blocking GET: it returns the body only when the reply has no error and an HTTP status from 200
// to 299, and nothing when `session` is not a QNetworkAccessManager.
std::optional<std::string> fetch(QObject* session, const QUrl& url, int timeoutMs) {
  auto* network = qobject_cast<QNetworkAccessManager*>(session);
  if (!network) return std::nullopt;

  QNetworkRequest request(url);
  // Clamped to at least 1 ms, so a zero or negative timeout still sets a limit instead of turning
  // the transfer timeout off.
  request.setTransferTimeout(std::max(1, timeoutMs));
  QNetworkReply* reply = network->get(request);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  // The transfer timeout acts only while no bytes arrive; this timer caps the whole fetch, and its
  // abort ends the loop through `finished` with an error.
  QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(std::max(1, timeoutMs));
  // Only the fetch runs meanwhile: the user cannot start another command under it.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  std::optional<std::string> text;
  // A reply without an HTTP status reads as 0 and fails the 200-299 test.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
    text = reply->readAll().toStdString();
  // Freed once control returns to an event loop.
  reply->deleteLater();
  return text;
}

const Table table{sizeof(Table), &createSession, &fetch};

}  // namespace

}  // namespace ui::webfetch

TORVANE_MODULE_ENTRY(ui::webfetch::table)
