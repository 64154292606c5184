/*
 * Tests the help and about windows against scripted services and a temporary program folder. Help
 * tests write a small PDF into the folder, call info::showHelp and inspect the returned
 * frmBrowser: its QPdfView and document, its geometry in twips and its key handling. After each
 * test the fixture closes the help window and flushes deferred deletes, so the next showHelp
 * starts with no window. The about test opens frmAbout through the main window's registry and
 * checks its text, size and placement. It then checks that a second call reuses the form and puts
 * it back in place.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/Twips.h"
#include "shell/info/InfoWindows.h"
#include "shell/info/frmAbout.h"
#include "shell/info/frmBrowser.h"
#include "shell/info/pdfview/PdfViewModule.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/ModuleTests.h"

namespace {

// A help document of `pages` pages (two unless told) in the program folder.
void writeHelp(const std::string& path, int pages = 2) {
  // The document is painted through a QPainter on the writer; the painter is destroyed before the
  // writer at the end of the function, which ends painting and finishes the file.
  QPdfWriter writer(QString::fromStdString(path));
  QPainter painter(&writer);
  painter.drawText(QPointF(200, 200), "First page");
  // Pages after the first are added only when pages is above one, so writeHelp(path, 1) writes a
  // single page; page 2 reads "Second page" and later pages their number, e.g. "Page 6".
  for (int page = 2; page <= pages; ++page) {
    writer.newPage();
    painter.drawText(QPointF(200, 200), page == 2 ? "Second page" : QString("Page %1").arg(page));
  }
}

QPdfView* viewer(const info::frmBrowser* w) {
  // Returns null when the browser widget is not a QPdfView.
  return qobject_cast<QPdfView*>(w->brwWebBrowser());
}

void closeHelp() {
  if (info::frmBrowser* w = info::helpWindow()) w->close();
  // Closing only schedules deletion; delivering the posted DeferredDelete events destroys the
  // window now, so helpWindow() is null for whatever runs next.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Help : public ::testing::Test {
 protected:
  // Closing help after every test keeps one test's window from being found and reused by the next
  // test's showHelp.
  void TearDown() override { closeHelp(); }
  // A program folder holding the ini file; help tests write the document into it through
  // folder_.file.
  calc_test::ProgramFolder folder_{{"Torvane.ini"}};
  svc::ScopedScriptedServices services_;
};

// Defined first: the program keeps a module once loaded, so a run of the whole program by hand
// can only see the module missing before another help test has loaded it.
TEST_F(Help, WithoutItsViewerModuleHelpSaysWhyAndOpensNothing) {
  // Once an earlier test in this process has loaded the viewer module, hiding modules no longer
  // changes anything, so the test skips rather than fails.
  if (test_support::moduleLoaded(info::pdfview::kModuleName))
    GTEST_SKIP() << "the viewer's module is loaded already in this process";
  writeHelp(folder_.file("Torvane Help.pdf"));
  info::frmBrowser* w = nullptr;
  {
    // Modules are hidden only inside this block, so showHelp runs without the viewer module while
    // the checks below see the normal state.
    test_support::WithoutModules withoutModules;
    EXPECT_NO_THROW(w = info::showHelp());
  }

  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(info::helpWindow(), nullptr);
  for (const QWidget* shown : QApplication::topLevelWidgets())
    EXPECT_NE(shown->objectName(), "frmBrowser");
  // Exactly one critical message, titled like the help window, must name the viewer's library file
  // so the user learns what is missing.
  ASSERT_EQ(services_.scripted.messages.size(), 1u);
  const svc::ShownMessage& shown = services_.scripted.messages[0];
  EXPECT_EQ(shown.style, svc::style::Critical);
  EXPECT_EQ(shown.title, "Torvane Help");
  EXPECT_NE(shown.text.find("libtorvane_pdfview.so"), std::string::npos) << shown.text;
}

TEST_F(Help, OpensTheDocumentOnceAndOnlyBringsItToTheFrontAgain) {
  writeHelp(folder_.file("Torvane Help.pdf"));
  info::frmBrowser* w = info::showHelp();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "frmBrowser");
  EXPECT_EQ(w->parentWidget(), nullptr);  // beside the main window, not inside it
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->isVisible());
  QPdfView* view = viewer(w);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->objectName(), "brwWebBrowser");
  EXPECT_EQ(view->pageMode(), QPdfView::PageMode::MultiPage);
  EXPECT_EQ(view->zoomMode(), QPdfView::ZoomMode::FitToWidth);
  QPdfDocument* doc = view->document();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->status(), QPdfDocument::Status::Ready);
  EXPECT_EQ(doc->pageCount(), 2);
  EXPECT_EQ(w->windowTitle(), "Torvane Help.pdf");

  // Moves to the second page (page numbers start at 0), so the second showHelp can be shown to
  // keep the reader's place.
  view->pageNavigator()->jump(1, QPointF());
  // Any statusChanged from the document after this point would mean that showing help again loaded
  // it again.
  QSignalSpy reloads(doc, &QPdfDocument::statusChanged);
  EXPECT_EQ(info::showHelp(), w);
  EXPECT_EQ(viewer(w)->document(), doc);
  EXPECT_EQ(reloads.count(), 0);
  EXPECT_EQ(view->pageNavigator()->currentPage(), 1);

  // Once closed, the next choice opens it afresh.
  closeHelp();
  EXPECT_EQ(info::helpWindow(), nullptr);
  info::frmBrowser* again = info::showHelp();
  EXPECT_EQ(viewer(again)->document()->pageCount(), 2);
}

TEST_F(Help, AMissingDocumentLeavesTheViewerEmptyWithoutAMessage) {
  // No document is written here, so loading fails without a message and the title falls back to
  // the name without its extension.
  info::frmBrowser* w = info::showHelp();
  EXPECT_NE(viewer(w)->document()->status(), QPdfDocument::Status::Ready);
  EXPECT_EQ(w->windowTitle(), "Torvane Help");
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(Help, TheViewerFollowsTheWindowAndNeverGoesBelowZero) {
  info::frmBrowser* w = info::showHelp();
  const QRect view = w->brwWebBrowser()->geometry();
  // The viewer sits at a fixed offset in twips from the window's corner, converted to pixels.
  EXPECT_EQ(view.topLeft(), QPoint(ui::twipsToPixels(45), ui::twipsToPixels(15)));
  w->resize(400, 300);
  // Each side is the window's size in twips less 100, converted back to pixels; at 4 pixels the
  // window is 60 twips, 60 - 100 is negative and the viewer size is clamped to 0.
  EXPECT_EQ(w->brwWebBrowser()->width(), ui::twipsToPixels(ui::pixelsToTwips(400) - 100));
  EXPECT_EQ(w->brwWebBrowser()->height(), ui::twipsToPixels(ui::pixelsToTwips(300) - 100));
  w->resize(4, 4);  // 60 twips: less than the margin
  EXPECT_EQ(w->brwWebBrowser()->height(), 0);
  EXPECT_EQ(w->brwWebBrowser()->width(), 0);
}

// The keys of any document view move the help document: Home and End (with Ctrl or without) to its
// start and end, the page and arrow keys a page or a line at a time.
TEST_F(Help, TheKeysMoveTheDocumentAsInAnyDocumentView) {
  writeHelp(folder_.file("Torvane Help.pdf"), 6);
  info::frmBrowser* w = info::showHelp();
  ASSERT_NE(w, nullptr);
  QPdfView* view = viewer(w);
  ASSERT_EQ(view->document()->status(), QPdfDocument::Status::Ready);
  QScrollBar* bar = view->verticalScrollBar();
  // Six pages must scroll further than one page step, or the midpoint and PageDown cases could not
  // show movement.
  ASSERT_GT(bar->maximum(), bar->pageStep());
  const int top = bar->minimum();
  const int end = bar->maximum();
  QApplication::setActiveWindow(w);  // what the window manager does as help opens
  view->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), view);

  enum Goes { ToStart, ToEnd, Down, Up };
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from;
    Goes goes;
  } cases[] = {
      {Qt::Key_End, Qt::NoModifier, top, ToEnd},
      {Qt::Key_Home, Qt::NoModifier, end, ToStart},
      {Qt::Key_End, Qt::ControlModifier, top, ToEnd},
      {Qt::Key_Home, Qt::ControlModifier, end, ToStart},
      {Qt::Key_End, Qt::NoModifier, (top + end) / 2, ToEnd},
      {Qt::Key_Home, Qt::NoModifier, (top + end) / 2, ToStart},
      {Qt::Key_PageDown, Qt::NoModifier, top, Down},
      {Qt::Key_Down, Qt::NoModifier, top, Down},
      {Qt::Key_PageUp, Qt::NoModifier, end, Up},
      {Qt::Key_Up, Qt::NoModifier, end, Up},
  };
  for (const auto& c : cases) {
    // Names the key combination, e.g. "Ctrl+End", in any failure from this case.
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // Each case sets the bar to a known start before its key press, so no case depends on the one
    // before it; Home and End must reach the exact ends, while page and arrow keys need only move
    // in the right direction.
    bar->setValue(c.from);
    QTest::keyClick(view, c.key, c.modifiers);
    switch (c.goes) {
      case ToStart:
        EXPECT_EQ(bar->value(), top);
        break;
      case ToEnd:
        EXPECT_EQ(bar->value(), end);
        break;
      case Down:
        EXPECT_GT(bar->value(), c.from);
        break;
      case Up:
        EXPECT_LT(bar->value(), c.from);
        break;
    }
  }
}

// The offscreen screen is lower than the help window: it opens shrunk to the screen's free part,
// its frame included, and at its own width, which fits; the viewer follows it.
TEST_F(Help, OpensWhollyOnAScreenTooSmallForIt) {
  info::frmBrowser* w = info::showHelp();
  ASSERT_NE(w, nullptr);
  const QRect area = w->screen()->availableGeometry();
  // The window's designed size in twips; the test needs a screen lower than this and wider, so
  // both conditions are asserted rather than assumed.
  const QSize designed(ui::twipsToPixels(9780), ui::twipsToPixels(12930));
  ASSERT_GT(designed.height(), area.height());
  ASSERT_LT(designed.width(), area.width());
  EXPECT_TRUE(area.contains(w->frameGeometry()));
  // The frame, title bar included, fills the free height exactly, while the width stays as
  // designed because it fits.
  EXPECT_EQ(w->frameGeometry().height(), area.height());
  EXPECT_EQ(w->width(), designed.width());
  EXPECT_EQ(w->brwWebBrowser()->height(), ui::twipsToPixels(ui::pixelsToTwips(w->height()) - 100));
}

TEST_F(Help, TheSuppliedDocumentLoads) {
  const char* built = std::getenv("TORVANE_PROGRAM_DIR");
  // With TORVANE_PROGRAM_DIR unset, the path is relative to the working directory.
  const std::filesystem::path supplied =
      std::filesystem::path(built ? built : "") / "Torvane Help.pdf";
  if (!std::filesystem::exists(supplied))
    GTEST_SKIP() << "the build has not written \"Torvane Help.pdf\" (data/help is not built)";
  QPdfDocument doc;
  EXPECT_EQ(doc.load(QString::fromStdString(supplied.string())), QPdfDocument::Error::None);
  EXPECT_GE(doc.pageCount(), 1);
  // Both the title metadata and the text of the first page must name the help document.
  EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), "Torvane Help");
  EXPECT_TRUE(doc.getAllText(0).text().contains("Torvane Help"));
}

TEST(About, ShowsTheVersionAndComesBackToItsPlace) {
  calc_test::ProgramFolder folder({"Torvane.ini"});
  svc::ScopedScriptedServices services;
  calc_test::MainWindow main;
  // The version {3, 5, 12} is expected as "3.05.012": minor number padded to two digits, revision
  // to three.
  info::showAbout(*main.registry, &main.frame, {3, 5, 12});
  auto* about = qobject_cast<info::frmAbout*>(main.registry->find("frmAbout"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About Torvane...");
  EXPECT_EQ(about->lblVersion()->text(), "Version: 3.05.012");
  // As designed, or larger where its captions need more room at this platform's fonts.
  EXPECT_GE(about->width(), ui::twipsToPixels(6135));
  EXPECT_GE(about->height(), ui::twipsToPixels(5190));
  QMdiSubWindow* frame = main.registry->subWindow("frmAbout");
  EXPECT_TRUE(frame->isVisible());
  const QSize outer = main.frame.frameGeometry().size();
  const QPoint place = frame->pos();
  // The frame is centred across the main window's outer width and placed a third of the way down
  // its spare height; NEAR allows one pixel for integer division.
  EXPECT_NEAR(place.x(), (outer.width() - frame->width()) / 2.0, 1);
  EXPECT_NEAR(place.y(), (outer.height() - frame->height()) / 3.0, 1);
  // Showing the form must leave no wait cursor pushed.
  EXPECT_EQ(services.scripted.waitCursorDepth, 0);

  // Moving the frame away and showing again must reuse the single loaded form and put it back at
  // its computed place.
  frame->move(0, 0);
  info::showAbout(*main.registry, &main.frame, {3, 5, 12});
  EXPECT_EQ(main.registry->find("frmAbout"), about);
  EXPECT_EQ(main.registry->loaded().count("frmAbout"), 1);
  EXPECT_EQ(frame->pos(), place);
  // OK unloads the form from the registry.
  about->cmdOK()->click();
  EXPECT_FALSE(main.registry->isLoaded("frmAbout"));
}

}  // namespace
