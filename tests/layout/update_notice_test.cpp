// The update notice as the start-up shows it in the assembled program, its published number
// fetched from a web server on the loopback address: its OK button shows whole and a click on
// it closes the notice; no two of its lines of text lie over each other. A picture of it goes to
// the output folder.

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <fstream>
#include <iostream>

#include "core/settings/Settings.h"
#include "platform/ui/DesktopServices.h"
#include "shell/info/UpdateCheck.h"
#include "shell/info/frmWebExpiry.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

// A web server on the loopback address publishing one text.
class LoopbackServer {
 public:
  explicit LoopbackServer(QByteArray body) : body_(std::move(body)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          request_ += socket->readAll();
          if (!request_.contains("\r\n\r\n")) return;
          socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  std::string address() const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/version.txt";
  }

 private:
  QTcpServer server_;
  QByteArray body_;
  QByteArray request_;
};

// Scripted services whose web fetch is the program's own.
class LoopbackServices : public svc::ScriptedServices {
 public:
  std::optional<std::string> webFetch(const std::string& address, int timeoutMs) override {
    return real_.webFetch(address, timeoutMs);
  }

 private:
  ui::DesktopServices real_;
};

// The rectangles, in the notice's coordinates, of the lines of text its labels and box show.
std::vector<std::pair<QString, QRect>> textLines(QWidget* notice) {
  std::vector<std::pair<QString, QRect>> lines;
  for (QWidget* w : notice->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QRect r(w->mapTo(notice, QPoint(0, 0)), w->size());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty()) continue;
      // The block of text the label shows, centred up and down in it.
      const int height =
          std::min(l->height(), l->heightForWidth(l->width()) > 0 ? l->heightForWidth(l->width())
                                                                  : l->sizeHint().height());
      r = QRect(r.x(), r.y() + (l->height() - height) / 2, r.width(), height);
      lines.emplace_back(l->objectName(), r);
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      const int height = box->fontMetrics().height();
      lines.emplace_back(box->objectName(),
                         QRect(r.x(), r.y() + (r.height() - height) / 2, r.width(), height));
    }
  }
  return lines;
}

TEST_F(ProgramTest, TheUpdateNoticeShowsWholeAndClosesWithAClick) {
  main().resize(1280, 1024);
  LoopbackServer server("3.6\r\n");
  std::ofstream(folder.file("Torvane.ini"), std::ios::app)
      << "\nUpdateNumberAddress=" << server.address() << "\n";
  settings::setProgramDir(folder.path());
  LoopbackServices net;
  svc::setServices(&net);
  const bool shown = info::updateCheck(windows(), &main(), {3, 5, 0});
  svc::setServices(&scripted);
  ASSERT_TRUE(shown);
  QCoreApplication::processEvents();

  auto* notice = qobject_cast<info::frmWebExpiry*>(window("frmWebExpiry"));
  ASSERT_NE(notice, nullptr);
  QMdiSubWindow* outer = frame("frmWebExpiry");
  const QString picture = QDir(TORVANE_LAYOUT_OUTPUT_DIR).filePath("update-notice.png");
  QDir().mkpath(TORVANE_LAYOUT_OUTPUT_DIR);
  ASSERT_TRUE(outer->grab().save(picture, "PNG"));
  std::cout << "picture of the notice: " << picture.toStdString() << "\n";

  // The button lies wholly inside what the notice shows.
  QPushButton* ok = notice->cmdOK();
  const QRect client(notice->mapFrom(outer, outer->contentsRect().topLeft()),
                     outer->contentsRect().size());
  EXPECT_TRUE((client & notice->rect()).contains(ok->geometry()))
      << ok->geometry().y() << "+" << ok->height() << " in " << client.height();
  EXPECT_TRUE(layout_test::faultsShown(notice).isEmpty())
      << layout_test::faultsShown(notice).join("\n").toStdString();

  // No two lines of text lie over each other.
  const auto lines = textLines(notice);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
      EXPECT_FALSE(lines[i].second.intersects(lines[j].second))
          << lines[i].first.toStdString() << " over " << lines[j].first.toStdString();

  // A click in the middle of the button, where the notice shows it, closes the notice.
  const QPoint middle = ok->mapTo(outer, ok->rect().center());
  EXPECT_EQ(outer->childAt(middle), ok);
  QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(windows().isLoaded("frmWebExpiry"));
}

}  // namespace
