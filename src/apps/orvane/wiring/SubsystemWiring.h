#pragma once

namespace shell { class StartSequence; }

// One function per subsystem: provides its long-lived windows to the start sequence and
// connects its commands and the hooks the data module calls. wireOrvane() calls them all.
namespace wiring {

void wireShell(shell::StartSequence &start);       // login gate, password, backup and restore
void wirePrinting(shell::StartSequence &start);    // the report engine and "打印"
void wireAttachments(shell::StartSequence &start); // "获取附件", "整理附件夹"
void wireBusiness(shell::StartSequence &start);    // "闹钟" and the reminder
void wireCustomers(shell::StartSequence &start);   // the customer page and the customer list
void wireEnvelopes(shell::StartSequence &start);   // "信封套打", "信封邮件输出" and the envelope pages
void wireFind(shell::StartSequence &start);        // find, address book, classification lists
void wireAnalysis(shell::StartSequence &start);    // the customer value and relationship pages
void wireBusinessList(shell::StartSequence &start); // the business list, its settings windows, the company-type wizard
void wireFinance(shell::StartSequence &start);     // the financial and current-customer analyses

} // namespace wiring
