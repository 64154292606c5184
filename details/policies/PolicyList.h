#pragma once

// The client's policies and investments as the record holds them: 60 parallel lists indexed by
// record number 1 to PolInvCount, with PolInvIndex (the record edited) and PolInvShown (the one
// named in the window caption). These operations keep the lists, the count and the two indexes
// consistent: records are added only at the end, removed only by deletePolicy, and the count
// never falls below 1.

#include <string>

#include "core/record/ClientRecord.h"

namespace policies {

using record::ClientRecord;

int policyCount(const ClientRecord& rec);
int policyIndex(const ClientRecord& rec);
int policyShown(const ClientRecord& rec);

// "Policies & Investments. : Num. <PolInvShown> of <PolInvCount>".
std::string policyCaption(const ClientRecord& rec);

// Makes every list long enough for records 1 to PolInvCount, keeping what they hold.
void ensurePolicyLists(ClientRecord& rec);

// Adds an empty record at the end (inception date -693959) and makes it the edited and shown
// one. Returns its number.
int addPolicy(ClientRecord& rec);

// Removes record PolInvIndex; the later records move down by one. Deleting the only record
// leaves one empty record. Shows record 1 afterwards and marks the policy list as changed, since
// the deletion reaches the client file only through the next save.
void deletePolicy(ClientRecord& rec);

// Back and Forward step from PolInvShown, wrapping at the ends, and leave PolInvIndex and
// PolInvShown equal. They return whether a record is to be shown.
bool stepBack(ClientRecord& rec);
bool stepForward(ClientRecord& rec);

// The amounts that make a record a policy (death, disability, trauma, income protection and
// retirement benefits) and those that make it an investment (current and maturity value).
double policyBenefitSum(const ClientRecord& rec, int index);
double investmentSum(const ClientRecord& rec, int index);

// A loan against a policy and an amount ceded from it may not stand together.
bool loanAndCededConflict(const ClientRecord& rec, int index);
void clearLoanAndCeded(ClientRecord& rec, int index);

}  // namespace policies
