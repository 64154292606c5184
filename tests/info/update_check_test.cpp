/*
 * Tests the update check from its parts to the whole. A version becomes a label and a program
 * number, a published text is read as a number, and a rule decides whether a notice is due. The
 * end-to-end cases run against LoopbackServer, a local web server. The UpdateCheck fixture
 * installs LoopbackServices before it builds a main window and removes them after the window is
 * gone. Its check helper rewrites the settings with the number address and the maker's address,
 * then calls info::updateCheck. LoopbackServices records every fetched address before using the
 * desktop services' real fetch, so a test can tell whether any fetch was tried.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "platform/ui/DesktopServices.h"
#include "platform/ui/Twips.h"
#include "shell/info/UpdateCheck.h"
#include "shell/info/Version.h"
#include "shell/info/frmWebExpiry.h"
#include "tests/calc/CalcTestSupport.h"

namespace {

using info::Version;

TEST(Version, LabelAndProgramNumber) {
  // The minor number is padded to two digits and the build to three, so {3, 5, 12} reads 3.05.012.
  EXPECT_EQ(info::versionLabel({3, 5, 12}), "Version: 3.05.012");
  EXPECT_EQ(info::versionLabel({7, 1, 0}), "Version: 7.01.000");
  EXPECT_EQ(info::versionLabel({10, 12, 345}), "Version: 10.12.345");
  // The program number is major plus minor as a decimal fraction, and the build is dropped: {4, 0,
  // 1} gives 4.0.
  EXPECT_DOUBLE_EQ(info::programNumber({3, 5, 12}), 3.5);
  EXPECT_DOUBLE_EQ(info::programNumber({3, 12, 0}), 3.12);  // ranks below 3.5
  EXPECT_DOUBLE_EQ(info::programNumber({4, 0, 1}), 4.0);
}

TEST(UpdateNumber, ReadsOnlyAWholeNumberWithAPoint) {
  // Whitespace around the number is accepted, and so is a minus sign. The rule below then rejects
  // -1. A comma, trailing text, markup, an empty or blank text, inf and nan read as nothing.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"3.6", 3.6}, {" 3.6\r\n", 3.6},        {"4", 4.0},  {"-1", -1.0},
      {"3,6", {}},  {"3.6abc", {}},           {"abc", {}}, {"", {}},
      {" \n", {}},  {"<html>3.6</html>", {}}, {"inf", {}}, {"nan", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const auto read = info::readWebNumber(text);
    // Presence is asserted first so that the dereference below only runs when both sides hold a
    // number.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (expected) {
      EXPECT_DOUBLE_EQ(*read, *expected);
    }
  }
}

TEST(UpdateNumber, TheNoticeIsDueOnlyForAHigherPositiveNumber) {
  const struct {
    double web;
    bool due;
  } cases[] = {{3.6, true},  {4, true},  {3.05, false}, {3.12, false},
               {3.5, false}, {0, false}, {-1, false}};
  // Due only when the published number is above the program's 3.5. An equal 3.5, a lower 3.05 or
  // 3.12, zero and -1 are all not due.
  for (const auto& c : cases) EXPECT_EQ(info::updateNoticeDue(c.web, 3.5), c.due) << c.web;
}

// A web server on the loopback address that publishes one text, or accepts and never answers.
class LoopbackServer {
 public:
  // Listens on any free port of the local host. EXPECT is used because an ASSERT cannot stop a
  // constructor.
  explicit LoopbackServer(std::optional<QByteArray> body) : body_(std::move(body)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // One newConnection signal can cover several sockets, so every pending connection is taken.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          request_ += socket->readAll();
          // Text read so far is kept across readyRead calls, and the reply waits for the blank
          // line that ends the headers. With no body, the server never replies, which is the
          // silent case.
          if (!body_ || !request_.contains("\r\n\r\n")) return;
          // Sends an HTTP/1.0 reply with an exact Content-Length and Connection: close, then
          // closes the socket after writing.
          socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body_->size()) + "\r\nConnection: close\r\n\r\n" +
                        *body_);
          socket->disconnectFromHost();
        });
      }
    });
  }
  // The port comes from the listening server, so once the server is destroyed, nothing answers at
  // this address.
  std::string address() const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/version.txt";
  }

 private:
  QTcpServer server_;
  std::optional<QByteArray> body_;
  QByteArray request_;
};

// Scripted services whose web fetch is the program's own.
class LoopbackServices : public svc::ScriptedServices {
 public:
  std::optional<std::string> webFetch(const std::string& address, int timeoutMs) override {
    // Recorded before the fetch, so even a fetch that fails or times out shows up in the list.
    fetched.push_back(address);
    return real_.webFetch(address, timeoutMs);
  }

 private:
  ui::DesktopServices real_;
};

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Services go in before the main window is built. TearDown destroys the window before clearing
    // them, the reverse order.
    svc::setServices(&services_);
    main_ = std::make_unique<calc_test::MainWindow>();
  }
  void TearDown() override {
    main_.reset();
    svc::setServices(nullptr);
  }
  // The default version {3, 5, 7} gives the program number 3.5, which the notice shows in
  // Label7(3).
  bool check(const std::string& address, const Version& version = {3, 5, 7}) {
    // The settings are written on every call, so each check reads the address it was given.
    folder_.writeSettings("UpdateNumberAddress=" + address +
                          "\nMakerWebAddress=https://maker.example.com/\n");
    return info::updateCheck(*main_->registry, &main_->frame, version);
  }
  info::frmWebExpiry* notice() const {
    return qobject_cast<info::frmWebExpiry*>(main_->registry->find("frmWebExpiry"));
  }
  // Whether a label lies inside the notice's visible area.
  static bool uncovered(const QWidget* window, const QLabel* label) {
    // True only while the label's whole box lies within the window's rectangle.
    return window->rect().contains(label->geometry());
  }

  calc_test::ProgramFolder folder_;
  LoopbackServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(UpdateCheck, AHigherPublishedNumberShowsTheNoticeAndAKeyEnlargesIt) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> press;
    bool enlarges;
  };
  // F6 and lower-case u enlarge the notice. Upper-case U and x leave it as it is, so the letter
  // match is case-sensitive.
  const Case cases[] = {
      {"F6", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F6); }, true},
      {"u", [](QWidget* w) { QTest::keyClick(w, 'u'); }, true},
      {"U", [](QWidget* w) { QTest::keyClick(w, 'U'); }, false},
      {"x", [](QWidget* w) { QTest::keyClick(w, 'x'); }, false},
  };
  // One server serves every case. Each case closes its notice at the end, so the next check opens
  // a fresh one.
  LoopbackServer server(QByteArray("3.6\r\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(check(server.address()));
    EXPECT_DOUBLE_EQ(info::webNumber(), 3.6);
    info::frmWebExpiry* w = notice();
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* frame = main_->registry->subWindow("frmWebExpiry");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(main_->area->activeSubWindow(), frame);
    EXPECT_EQ(w->windowTitle(), "Warning - Torvane Needs Updating ! ! !");
    EXPECT_EQ(w->Text1()->text(), "https://maker.example.com/");
    EXPECT_EQ(w->Label7(1)->text(), "3.6");
    EXPECT_EQ(w->Label7(3)->text(), "3.5");
    // Before the key press the notice is at least 4725 twips high, and Label7(3) is not yet fully
    // inside it.
    EXPECT_GE(frame->height(), ui::twipsToPixels(4725));
    EXPECT_FALSE(uncovered(w, w->Label7(3)));

    // The key goes to the OK button, yet it is the notice that reacts.
    c.press(w->cmdOK());
    // 5500 twips, or more where the notice grew to hold its texts.
    EXPECT_EQ(frame->height() >= ui::twipsToPixels(5500), c.enlarges);
    EXPECT_EQ(uncovered(w, w->Label7(1)) && uncovered(w, w->Label7(3)), c.enlarges);
    w->cmdOK()->click();
    // Closing the notice defers its deletion, so deferred deletes are flushed before the registry
    // is asked whether it is loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main_->registry->isLoaded("frmWebExpiry"));
  }
}

TEST_F(UpdateCheck, TheNoticesAddressIsReadOnlyAndEnterOrEscClosesIt) {
  LoopbackServer server(QByteArray("3.6\r\n"));
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    EXPECT_TRUE(check(server.address()));
    info::frmWebExpiry* w = notice();
    ASSERT_NE(w, nullptr);
    // The key that enlarges the notice types nothing into the address.
    QTest::keyClick(w->Text1(), 'u');
    EXPECT_EQ(w->Text1()->text(), "https://maker.example.com/");
    EXPECT_TRUE(w->Text1()->isReadOnly());
    // The key is sent to whichever widget has focus after typing into the address, so closing
    // works from there.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main_->registry->isLoaded("frmWebExpiry")) << key;
  }
}

TEST_F(UpdateCheck, NoNoticeForALowerOrEqualNumberOrAFailedFetch) {
  const struct {
    const char* published;
    Version version;
  } cases[] = {{"3.05", {3, 5, 0}},
               {"3.12", {3, 5, 0}},
               {"3.5", {3, 5, 99}},
               {"0", {3, 5, 0}},
               {"not a number", {3, 5, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.published);
    // A new server per case, destroyed at the end of each iteration.
    LoopbackServer server(QByteArray(c.published));
    EXPECT_FALSE(check(server.address(), c.version));
    EXPECT_FALSE(main_->registry->isLoaded("frmWebExpiry"));
  }
  // Nobody listening, and a server that never answers: the check returns (after its time-out)
  // and shows nothing.
  std::string closedAddress;
  {
    // The inner scope destroys the server, leaving its address with no listener.
    LoopbackServer gone(QByteArray("3.6"));
    closedAddress = gone.address();
  }
  EXPECT_FALSE(check(closedAddress));
  // A server that never answers gives nothing whatever the time-out, so a short one serves.
  LoopbackServer silent(std::nullopt);
  // The setter returns the previous time-out, which is put back afterwards so later checks keep
  // their usual one.
  const int timeout = info::setUpdateFetchTimeoutMs(100);
  EXPECT_FALSE(check(silent.address()));
  info::setUpdateFetchTimeoutMs(timeout);
  EXPECT_FALSE(main_->registry->isLoaded("frmWebExpiry"));
  // A failed fetch leaves the web number at 0.
  EXPECT_DOUBLE_EQ(info::webNumber(), 0);
}

// Scripted services whose web fetch fails by throwing.
class ThrowingFetch : public svc::ScriptedServices {
 public:
  std::optional<std::string> webFetch(const std::string&, int) override {
    throw std::runtime_error("the network layer gave up");
  }
};

TEST(UpdateCheckFailure, AFetchThatThrowsIsPassedOverWithoutANotice) {
  calc_test::ProgramFolder folder;
  ThrowingFetch services;
  // This test builds its own services and window instead of using the fixture. The window lives in
  // the inner scope, so it is destroyed before the services are cleared.
  svc::setServices(&services);
  {
    calc_test::MainWindow main;
    folder.writeSettings("UpdateNumberAddress=https://example.com/version.txt\n");
    // Starts true so that an escaping exception also fails the EXPECT_FALSE below.
    bool shown = true;
    EXPECT_NO_THROW(shown = info::updateCheck(*main.registry, &main.frame, {3, 5, 0}));
    EXPECT_FALSE(shown);
    EXPECT_DOUBLE_EQ(info::webNumber(), 0);
    EXPECT_FALSE(main.registry->isLoaded("frmWebExpiry"));
    // The thrown error reaches the user as no message at all.
    EXPECT_TRUE(services.messages.empty());
  }
  svc::setServices(nullptr);
}

TEST_F(UpdateCheck, AnEmptyAddressFetchesNothing) {
  // An empty address returns at once, without any fetch being recorded.
  EXPECT_FALSE(check(""));
  EXPECT_TRUE(services_.fetched.empty());
  EXPECT_FALSE(main_->registry->isLoaded("frmWebExpiry"));
}

}  // namespace
