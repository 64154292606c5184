#pragma once

// Named points in work that must survive being cut short (building a database file, a save, a
// copy to or from media). Nothing happens at them unless a test installed a handler: the kill
// tests stop the process at one exactly, rather than after a guessed delay, and then check that
// the next run finds nothing lost.

namespace tv {

using FaultHandler = void (*)(const char* point);

// Installs the handler every later faultPoint calls; nullptr removes it.
void setFaultHandler(FaultHandler handler);

// Passes the named point: calls the installed handler, if any, with the name.
void faultPoint(const char* point);

}  // namespace tv
