#pragma once

// The printed analysis of the death and disability windows. "&Print" calculates and shows the
// print frame fraPrint (the calculator windows' frame, with four options added); "P&rint
// directly to printer" and "&View/Export report" calculate again, so an edit made while the
// frame is open prints with its own answers, then write NADeath (and Amort with the
// amortisation rows) in one print transaction and run the analysis report, then the itemised
// schedule and the policy schedule when they apply, all to the chosen destination. A print table
// that cannot be written is named in a message; no later report of that print runs and the
// frame stays open.

#include <QObject>

class QCheckBox;
class QHBoxLayout;

namespace analyses {

class frmNeedsAnalysis;

// fraPrint's size in twips.
inline constexpr int kPrintFrameWidth = 4095;
inline constexpr int kPrintFrameHeight = 3615;

class NAPrint : public QObject {
  Q_OBJECT
 public:
  explicit NAPrint(frmNeedsAnalysis& window);

  // The options the check boxes set; all 0 when the window loads.
  int IncludeItemised = 0;
  int IncludePolSchedule = 0;
  int IncludeAmort = 0;
  int IncludeNotes = 0;
  // 1 the printer, 0 the preview window.
  int PrintDest = 0;

  // The frame's left and top on this window, twips.
  int frameLeft() const;
  int frameTop() const;

 private:
  void printClicked();
  void choiceClicked(int destination);
  // NADeathPrint / NADisabilityPrint. False when a print table could not be written.
  bool printAnalysis();
  // NADeathItemisePrint / NADisabilityItemisePrint. False as above.
  bool printItemised();
  QCheckBox* option(const char* name, const char* caption, int width, int* value);

  frmNeedsAnalysis& window_;
};

}  // namespace analyses
