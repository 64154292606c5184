#include "shell/info/UpdateCheck.h"

#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "core/settings/Settings.h"
#include "platform/services/Services.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/info/InfoWindows.h"

namespace info {

namespace {
double publishedNumber = 0;
int fetchTimeoutMs = kUpdateFetchTimeoutMs;
}  // namespace

std::optional<double> readWebNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  // from_chars ignores the C locale: "." is the decimal point everywhere.
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool updateNoticeDue(double web, double program) {
  return web > 0 && program < web;
}

int setUpdateFetchTimeoutMs(int ms) {
  return std::exchange(fetchTimeoutMs, ms);
}

double webNumber() {
  return publishedNumber;
}

bool updateCheck(ui::WindowRegistry& registry, QWidget* mainWindow, const Version& version) {
  // Once a run in the program; from 0 on every call, so a check never reuses an older answer.
  publishedNumber = 0;
  const std::string address = settings::current().updateNumberAddress();
  if (!address.empty()) {
    // Whatever goes wrong with the fetch only means that there is no notice.
    try {
      if (auto text = svc::services().webFetch(address, fetchTimeoutMs))
        if (auto number = readWebNumber(*text)) publishedNumber = *number;
    } catch (const std::exception&) {
      publishedNumber = 0;
    }
  }
  QCoreApplication::processEvents();
  if (!updateNoticeDue(publishedNumber, programNumber(version))) return false;
  showWebExpiry(registry, mainWindow, version);
  return true;
}

}  // namespace info
