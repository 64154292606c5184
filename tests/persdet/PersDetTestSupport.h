#pragma once

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"

// A fresh program folder holding copies of the supplied "Print.mdb" and the three templates,
// made the program folder and the print database of the run.
class ProgramFolder {
 public:
  ProgramFolder();
  std::string file(const std::string& name) const;
  std::string printDb() const { return file("Print.mdb"); }

 private:
  QTemporaryDir dir_;
};

// A client record as a load leaves it: dates missing, one empty policy record.
record::ClientRecord freshRecord(const std::string& printDbPath = "");

// Sets the policy list to `count` empty records.
void setPolicyCount(record::ClientRecord& rec, int count);

// The text of a PDF file, by pdftotext.
std::string pdfText(const std::string& pdf);
