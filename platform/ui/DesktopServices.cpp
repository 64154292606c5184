#include "platform/ui/DesktopServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/module/Module.h"
#include "platform/ui/webfetch/WebFetchModule.h"

namespace ui {

namespace {

struct ButtonKind {
  QMessageBox::StandardButton button;
  int answer;
};

std::vector<ButtonKind> buttonsFor(int style) {
  using B = QMessageBox;
  switch (style & 7) {
    case 1:
      return {{B::Ok, 1}, {B::Cancel, 2}};
    case 2:
      return {{B::Abort, 3}, {B::Retry, 4}, {B::Ignore, 5}};
    case 3:
      return {{B::Yes, 6}, {B::No, 7}, {B::Cancel, 2}};
    case 4:
      return {{B::Yes, 6}, {B::No, 7}};
    case 5:
      return {{B::Retry, 4}, {B::Cancel, 2}};
    default:
      return {{B::Ok, 1}};
  }
}

}  // namespace

void setUpMessageBox(QMessageBox& box, const std::string& text, int style,
                     const std::string& title) {
  box.setWindowTitle(QString::fromStdString(title.empty() ? "Torvane" : title));
  // Texts carry client names and file paths: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  switch (style & 0x70) {
    case 16:
      box.setIcon(QMessageBox::Critical);
      break;
    case 32:
      box.setIcon(QMessageBox::Question);
      break;
    case 48:
      box.setIcon(QMessageBox::Warning);
      break;
    case 64:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  const auto kinds = buttonsFor(style);
  QMessageBox::StandardButtons buttons;
  for (const auto& k : kinds) buttons |= k.button;
  box.setStandardButtons(buttons);
  const size_t defaultIndex = std::min<size_t>((style >> 8) & 3, kinds.size() - 1);
  box.setDefaultButton(kinds[defaultIndex].button);
  // Escape answers Cancel where there is one, and OK in a box with OK alone.
  for (const auto& k : kinds)
    if (k.answer == 2 || kinds.size() == 1) box.setEscapeButton(k.button);
}

int messageBoxAnswer(const QMessageBox& box) {
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Cancel:
      return 2;
    case QMessageBox::Abort:
      return 3;
    case QMessageBox::Retry:
      return 4;
    case QMessageBox::Ignore:
      return 5;
    case QMessageBox::Yes:
      return 6;
    case QMessageBox::No:
      return 7;
    default:
      return 1;
  }
}

DesktopServices::DesktopServices() = default;
DesktopServices::~DesktopServices() = default;

int DesktopServices::msgBox(const std::string& text, int style, const std::string& title) {
  QMessageBox box(QApplication::activeWindow());
  setUpMessageBox(box, text, style, title);
  box.exec();
  return messageBoxAnswer(box);
}

std::optional<std::string> DesktopServices::fileDialog(const svc::FileDialogRequest& request) {
  QWidget* parent = QApplication::activeWindow();
  const QString title = QString::fromStdString(request.title);
  const QString path = QString::fromStdString(request.initialPath);
  const QString filter = QString::fromStdString(request.filter);
  const QString chosen = request.save ? QFileDialog::getSaveFileName(parent, title, path, filter)
                                      : QFileDialog::getOpenFileName(parent, title, path, filter);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

namespace {

using Duplex = svc::PrinterChoice::Duplex;

// The duplex modes a choice names, both ways; any other is the printer's default.
constexpr std::pair<Duplex, QPrinter::DuplexMode> kDuplexModes[] = {
    {Duplex::None, QPrinter::DuplexNone},
    {Duplex::LongSide, QPrinter::DuplexLongSide},
    {Duplex::ShortSide, QPrinter::DuplexShortSide},
};

// The choice a printer carries as a print dialog left it; the file it names is not part of it.
svc::PrinterChoice printerChoiceOf(const QPrinter& printer) {
  using Choice = svc::PrinterChoice;
  Choice choice;
  choice.toFile = printer.outputFormat() == QPrinter::PdfFormat;
  if (!choice.toFile) choice.printer = printer.printerName().toStdString();
  choice.colour =
      printer.colorMode() == QPrinter::Color ? Choice::Colour::Colour : Choice::Colour::GreyScale;
  for (const auto& [duplex, mode] : kDuplexModes)
    if (printer.duplex() == mode) choice.duplex = duplex;
  return choice;
}

// The print dialog as Printer Setup uses it: a choice for later prints, so its button says OK
// and it shows no output file. Each print asks for its own file; the file box is kept disabled
// too, since the dialog would otherwise ask whether to replace a file it never writes. (The
// names are those of Qt's own dialog; where they differ, the dialog shows as it is.)
void showAsSetup(QPrintDialog& dialog) {
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  auto* fileBox = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!fileBox) return;
  std::vector<QWidget*> fileRow{fileBox};
  for (const char* name : {"lOutput", "fileBrowser"})
    if (auto* w = dialog.findChild<QWidget*>(QLatin1String(name))) fileRow.push_back(w);
  // The dialog shows and enables the row whenever it shows and whenever the printer changes.
  const auto hideRow = [fileBox, fileRow] {
    for (QWidget* w : fileRow) w->hide();
    fileBox->setEnabled(false);
  };
  QTimer::singleShot(0, fileBox, hideRow);
  if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
    QObject::connect(printers, &QComboBox::currentIndexChanged, fileBox, hideRow,
                     Qt::QueuedConnection);
}

}  // namespace

std::unique_ptr<QPrinter> makePrinter(const svc::PrinterChoice& choice) {
  using Choice = svc::PrinterChoice;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (choice.toFile)
    printer->setOutputFormat(QPrinter::PdfFormat);
  else if (!choice.printer.empty())
    printer->setPrinterName(QString::fromStdString(choice.printer));
  if (choice.colour != Choice::Colour::PrinterDefault)
    printer->setColorMode(choice.colour == Choice::Colour::Colour ? QPrinter::Color
                                                                  : QPrinter::GrayScale);
  for (const auto& [duplex, mode] : kDuplexModes)
    if (choice.duplex == duplex) printer->setDuplex(mode);
  return printer;
}

std::optional<svc::PrinterChoice> DesktopServices::printerSetupDialog(
    const svc::PrinterChoice& current) {
  const auto printer = makePrinter(current);
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  showAsSetup(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return printerChoiceOf(*printer);
}

std::optional<svc::PrintAnswer> DesktopServices::printDialog(const svc::PrintRequest& request) {
  const auto printer = makePrinter(request.printer);
  const QString proposed = QString::fromStdString(request.file);
  // The document's name is what the dialog proposes should the adviser switch to a file.
  printer->setDocName(proposed.isEmpty() ? QString::fromStdString(request.title)
                                         : QFileInfo(proposed).completeBaseName());
  // A printer that writes a file proposes this print's own file, never an earlier print's.
  if (printer->outputFormat() == QPrinter::PdfFormat) printer->setOutputFileName(proposed);
  printer->setCopyCount(std::max(1, request.copies));
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  dialog.setMinMax(1, std::max(1, request.pages));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  svc::PrintAnswer answer;
  answer.printer = printerChoiceOf(*printer);
  if (answer.printer.toFile) answer.file = printer->outputFileName().toStdString();
  answer.copies = std::max(1, printer->copyCount());
  if (printer->printRange() == QPrinter::PageRange) {
    answer.fromPage = printer->fromPage();
    answer.toPage = printer->toPage();
  }
  return answer;
}

int DesktopServices::today() {
  const QDate d = QDate::currentDate();
  return tv::dayNumber(d.year(), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
}

int DesktopServices::secondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

std::optional<std::string> DesktopServices::webFetch(const std::string& address, int timeoutMs) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  // A web fetch reaches web addresses only, never local files.
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return std::nullopt;
  try {
    const auto& fetcher = module::table<webfetch::Table>(webfetch::kModuleName);
    if (!network_) network_.reset(fetcher.createSession());
    return fetcher.fetch(network_.get(), url, timeoutMs);
  } catch (const tv::AppError&) {
    // Without its module the fetch fails as it would without a network.
    return std::nullopt;
  }
}

bool DesktopServices::openWebPage(const std::string& address) {
  if (address.empty()) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

bool DesktopServices::startProgram(const std::string& program) {
  // The program alone, without a shell and without arguments.
  if (program.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(program), {});
}

void DesktopServices::beep() {
  QApplication::beep();
}

void DesktopServices::setWaitCursor(bool wait) {
  // On and off, not counted: off always brings the normal cursor back.
  if (wait == waiting_) return;
  waiting_ = wait;
  if (wait)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

namespace {
DesktopServices* installed = nullptr;
}  // namespace

DesktopServices& installDesktopServices() {
  if (!installed) {
    installed = new DesktopServices;
    // Its network session must go while the application still exists.
    qAddPostRoutine([] {
      svc::setServices(nullptr);
      delete installed;
      installed = nullptr;
    });
  }
  svc::setServices(installed);
  return *installed;
}

DesktopServices* desktopServices() {
  return installed;
}

}  // namespace ui
