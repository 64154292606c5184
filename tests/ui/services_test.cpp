/*
 * Tests the desktop services behind the program's message boxes, web fetches and wait cursor. The
 * message box tests turn a numeric style into buttons, an icon and a default button, then answer a
 * real modal box with Enter. The web-fetch tests run a local TCP server that either never answers
 * or sends a scripted HTTP reply. The fetch must come back empty without its module, on a
 * time-out, on an error status and on a non-web address.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "TestApp.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/webfetch/WebFetchModule.h"
#include "tests/support/ModuleTests.h"

namespace {

class Desktop : public ::testing::Test {
 protected:
  // SetUp runs testApp() before each test body; each test gets its own desktop member.
  void SetUp() override { testApp(); }
  ui::DesktopServices desktop;
};

TEST_F(Desktop, MessageBoxStylesGiveTheirButtonsIconAndDefault) {
  struct Case {
    int style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
  };
  using B = QMessageBox;
  // Styles 36 and 292 give the same buttons and icon but different defaults, Yes and No.
  const Case cases[] = {
      {0, B::Ok, B::NoIcon, B::Ok},
      {1, B::Ok | B::Cancel, B::NoIcon, B::Ok},
      {4, B::Yes | B::No, B::NoIcon, B::Yes},
      {16, B::Ok, B::Critical, B::Ok},
      {35, B::Yes | B::No | B::Cancel, B::Question, B::Yes},
      {36, B::Yes | B::No, B::Question, B::Yes},
      {64, B::Ok, B::Information, B::Ok},
      {292, B::Yes | B::No, B::Question, B::No},
      {5, B::Retry | B::Cancel, B::NoIcon, B::Retry},
  };
  for (const auto& c : cases) {
    QMessageBox box;
    ui::setUpMessageBox(box, "Are you sure you want to exit ?", c.style, "EXIT ?");
    EXPECT_EQ(box.standardButtons(), c.buttons) << c.style;
    EXPECT_EQ(box.icon(), c.icon) << c.style;
    EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton) << c.style;
    EXPECT_EQ(box.windowTitle(), "EXIT ?");
  }
  // An empty title falls back to a fixed title. Plain text format means the markup and ampersand
  // show literally.
  QMessageBox untitled;
  ui::setUpMessageBox(untitled, "<b>Smith & Sons</b>", 0, "");
  EXPECT_EQ(untitled.windowTitle(), "Torvane");
  EXPECT_EQ(untitled.textFormat(), Qt::PlainText);
}

TEST_F(Desktop, MessageBoxAnswersWithTheDefaultButtonOnEnter) {
  QTimer press;
  // msgBox blocks in its own event loop, so the Enter press must come from a timer. Each 20 ms
  // tick presses Return on the active modal widget, and does nothing while no box is open.
  QObject::connect(&press, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
  });
  press.start(20);
  // Return picks the default button, so style 292 answers with its default No, expected as 7.
  // Style 35 answers with its Yes, expected as 6.
  EXPECT_EQ(desktop.msgBox("Replace the file ?", 292, ""), 7);
  EXPECT_EQ(desktop.msgBox("Save ?", 35, "NEW ?"), 6);
}

// Defined before the fetches that load the module: the program keeps a module once loaded, so a
// run of the whole program by hand can only see it missing before then.
TEST_F(Desktop, WebFetchWithoutItsModuleGivesNothing) {
  if (test_support::moduleLoaded(ui::webfetch::kModuleName))
    GTEST_SKIP() << "the web-fetch module is loaded already in this process";
  std::optional<std::string> text;
  {
    // The modules stay hidden only inside this block. The call must neither throw nor return text.
    test_support::WithoutModules withoutModules;
    EXPECT_NO_THROW(text = desktop.webFetch("http://127.0.0.1:1/number.txt", 300));
  }
  EXPECT_FALSE(text);
}

TEST_F(Desktop, WebFetchGivesNothingWhenTheServerNeverAnswers) {
  // The server accepts connections but nothing ever writes to them, so only the 300 ms time-out
  // can end the fetch.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  QElapsedTimer clock;
  clock.start();
  const auto text = desktop.webFetch(
      "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/number.txt", 300);
  EXPECT_FALSE(text);
  // It came back: with nothing, and without waiting far beyond its time-out.
  EXPECT_LT(clock.elapsed(), 30000);
}

TEST_F(Desktop, WebFetchReadsAnAnswerAndRefusesWhatIsNotOne) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QByteArray reply;
  // For each connection, the handler drains the request, writes whatever reply holds at that
  // moment and closes. Setting reply before each fetch therefore changes the answer.
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    QTcpSocket* socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &reply] {
      socket->readAll();
      socket->write(reply);
      socket->disconnectFromHost();
    });
  });
  const std::string base = "http://127.0.0.1:" + std::to_string(server.serverPort());

  reply = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n3.05.013";
  EXPECT_EQ(desktop.webFetch(base + "/number.txt", 5000), "3.05.013");
  // A 404 is refused even though it carries a body.
  reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
  EXPECT_FALSE(desktop.webFetch(base + "/number.txt", 5000));
  // Not a web address: never read, whatever the setting holds.
  EXPECT_FALSE(desktop.webFetch("file:///etc/hostname", 5000));
  EXPECT_FALSE(desktop.webFetch("", 5000));
}

TEST_F(Desktop, WaitCursorOffAlwaysRestoresTheNormalCursor) {
  // Setting it twice and clearing once leaves no override cursor, so nested sets are not counted.
  // A second clear with none set keeps it absent.
  desktop.setWaitCursor(true);
  desktop.setWaitCursor(true);  // an inner operation sets it again
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  desktop.setWaitCursor(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  desktop.setWaitCursor(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
