/*
 * Builds the bulky inputs that whole exports are run on: a sample bill enlarged in memory, a
 * budget bill assembled from nothing, and a context with folders and preferences. Words supplies
 * the longer filler in all three, and since its output depends only on length and seed, every run
 * gets the same texts. The two bill functions need no ExportSetting to be passed in; a caller
 * pairs a bill with a setting itself. CourtBill depends on a data file and can return null, so its
 * result has to be checked before use.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "model/entities/clsPRORateSet.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// Words of real bills, for texts of realistic length.
inline std::string Words(std::size_t characters, int seed) {
  static const char* const kWords[] = {
      "attendance", "on", "the", "client", "to", "take", "instructions", "regarding", "the", "accident",
      "perusing", "medical", "records", "and", "considering", "the", "Defendant's", "admission", "of",
      "liability;", "letter", "to", "counsel", "with", "brief", "for", "the", "hearing", "at", "Leeds",
      "County", "Court", "(three", "days)", "—", "Zoë", "Brontë,", "expert:", "orthopaedic", "surgeon."};
  // Stepping by 7 through the 40 words reaches all of them before any repeats, as 7 and 40 share
  // no factor; the seed sets the starting word. Seed 3 takes indexes 3, 10, 17, 24: "client
  // perusing admission brief". Changing the number of words to a multiple of 7 would leave the
  // same few repeating.
  std::string text;
  for (std::size_t i = 0; text.size() < characters; ++i) {
    // The first word has no separator. After that, one gap in 37 is a line break instead of a
    // space, so long texts run over several paragraphs or lines; with seed 3 the first break comes
    // before the word at i = 34.
    if (!text.empty()) text += (i + seed) % 37 == 0 ? "\r\n" : " ";
    text += kWords[(i * 7 + seed) % (sizeof kWords / sizeof *kWords)];
  }
  // The loop stops at or past the length asked for, so the last word is usually cut short. Lengths
  // are in bytes, not letters: "ë" counts as two in UTF-8.
  return text.substr(0, characters);
}

/// The sample bill made ready for a court: its sheets, certificates, notes,
/// log, forms and a budget of eight phases.
inline std::shared_ptr<clsPROBill> CourtBill() {
  auto bill = std::make_shared<clsPROBill>();
  if (!bill->LoadXML(std::string(QV_TEST_DATA_DIR) + "/golden/usual.re1")) return nullptr;
  bill->path("/bills/Smith v Northern Buses.re1");
  bill->Court("IN THE COUNTY COURT AT LEEDS");
  bill->ClaimNumber("F12YX345");
  bill->FrontSheetHeader("Detailed assessment of the Claimant's costs");
  for (const auto& [name, category] :
       {std::pair{"JOHN ANTHONY SMITH", "Claimant"}, std::pair{"NORTHERN BUSES LIMITED", "Defendant"}}) {
    auto party = bill->AddCaseParty();
    party->Name(name);
    party->Category(category);
  }
  for (const std::string type : {"Text", "Parties", "VAT Details", "Spacer", "Solicitor Details"}) {
    // Creates one item on each of the three sheets per pass, fifteen over the five types. All
    // carry the same text and formatting whatever their type.
    for (auto item : {bill->AddFrontSheetItem(), bill->AddBackSheetItem(), bill->AddCLSScheduleFrontSheetItem()}) {
      item->ItemType(type);
      item->StoredText("BILL OF COSTS of the Claimant to be assessed pursuant to the Order of District Judge Brown "
                       "dated 12 May 2023");
      item->Bold(true);
      item->Border(true);
      item->Alignment("Centre");
    }
  }
  for (int s = 1; s <= 2; ++s) {
    auto set = bill->AddCertificateSet();
    set->Name("Set " + std::to_string(s));
    set->Signatory(s == 1 ? "Smith & Co Solicitors" : "");
    for (const char* name : {"Certificate as to accuracy", "Certificate as to interest of assisted person",
                             "Certificate of service"}) {
      auto certificate = set->AddCertificate();
      certificate->Name(name);
      // The seed is the set's number, so the three certificates of a set share one text and the
      // two sets differ.
      certificate->Text(Words(240, s));
    }
  }
  bill->Notes(Words(9000, 3));
  for (int i = 0; i < 150; ++i) {
    auto entry = bill->AddActivityLogItem();
    // Entries stand 3600 apart in rising order, so no two share a stamp.
    entry->Stamp(500000000 + 3600L * i);
    entry->Username("tester");
    // Filler lengths run from 30 to 69 bytes and start again every 40 entries, while the seed goes
    // on changing the words.
    entry->Text("Saved after " + Words(30 + i % 40, i));
  }
  bill->N258aTick1(true);
  bill->N258aTick3(true);
  bill->N258aProvisionallyAssess(false);
  bill->N258aAssessmentHearing(true);
  bill->N258aCourtTime("1:30");
  bill->N258aSignatory("");
  bill->N258aFee("100.00");
  bill->N252AssessmentFee("50.00");
  bill->N252InstrumentsForAssessment("the Order of District Judge Brown");
  bill->N252Date("12 May 2023");
  bill->HBExcludesVAT(true);
  for (int n = 1; n <= 8; ++n) {
    auto phase = bill->AddPrecedentHBSection();
    phase->Name("Phase " + std::to_string(n) + " of the claim");
    phase->Assumptions(Words(300, n));
  }
  return bill;
}

/// A budget that fills every slot: eight groups at work in twenty-four
/// phases, each with names, assumptions and explanations at their longest,
/// an incurred disbursement and an estimated one and leading counsel's
/// estimated fee.
inline std::shared_ptr<clsPROBill> FullBudgetBill() {
  testing::BillBuilder b;
  b.Bill().Court("IN THE HIGH COURT OF JUSTICE\r\nKING'S BENCH DIVISION");
  b.Bill().HBExcludesOther(true);
  b.Bill().HBExcludesOtherSpecify("interest on costs");
  auto counsel = b.Bill().AddCounsel();
  counsel->HBCounselType("Leading");
  counsel->HBHourlyRate("500.00");
  // Both lists outlive the loop that fills them: every part needs all the fee earners, and the
  // groups are visited again at the end for their rates, from 150.00 for group A to 325.00 for
  // group H.
  std::vector<std::shared_ptr<clsPROFeeEarnerGroup>> groups;
  std::vector<std::shared_ptr<clsPROFeeEarner>> feeEarners;
  const char* grades[] = {"Partner", "Senior Associate", "Associate", "Solicitor",
                          "Trainee Solicitor", "Paralegal", "Costs Draftsman", "Legal Executive"};
  for (int g = 0; g < 8; ++g) {
    groups.push_back(b.Group(std::string(1, static_cast<char>('A' + g)), grades[g]));
    // Takes the group pushed just above, so each fee earner, FE0 to FE7, is alone in a group of
    // its own.
    feeEarners.push_back(b.FeeEarner("FE" + std::to_string(g), groups.back()));
  }
  const char* names[] = {"Pre-action costs and early investigation", "Issue and statements of case",
                         "Case management conference", "Disclosure of documents", "Witness statements",
                         "Expert reports and joint statement"};
  for (int n = 1; n <= 24; ++n) {
    auto phase = b.Bill().AddPrecedentHBSection();
    // Six names serve 24 phases, so phases 1, 7, 13 and 19 are named alike. A name does not
    // identify a phase; the parts below are tied to theirs by unique ID.
    phase->Name(names[(n - 1) % 6]);
    phase->Assumptions(Words(1200, n));
    // The next seed up keeps the explanation from opening with the same words as this phase's
    // assumptions.
    phase->ExplanationOfDisbursements(Words(100, n + 1));
    for (const char* type : {"Incurred", "Estimated"}) {
      auto part = b.Part(std::string("Phase ") + std::to_string(n) + " " + type);
      part->PrecedentHBSectionUniqueID(phase->UniqueID());
      part->HBWorkType(type);
      // Eight attendances for each of 48 parts, 384 in all, so no group is without time in any
      // phase, incurred or estimated.
      for (const auto& feeEarner : feeEarners) b.Attendance(part, feeEarner, "123:45");
      const auto step = b.Step(part, "01/02/2024");
      const bool incurred = std::string(type) == "Incurred";
      // The second amount is a fifth of the first, cut to whole pence: 1028.80 gives 205.76, and
      // 1954.73 gives 390.946, written 390.94.
      b.Disbursement(step, incurred ? "1028.80" : "1954.73", incurred ? "205.76" : "390.94", "Court fee")
          ->HBDisbursementType("Other");
      if (!incurred) {
        auto fee = b.Disbursement(step, "12500.00", "0.00", "Counsel's fee");
        fee->Counsel(true);
        // Links the fee to the one counsel added before the loop, whose ID must therefore exist by
        // now; all 24 estimated fees point to it.
        fee->CounselUniqueID(counsel->UniqueID());
      }
    }
  }
  // A group's rates for each part, now that the parts are there.
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const auto& set : groups[g]->RateSetsCollection()) set->HourlyRate(std::to_string(150 + 25 * g) + ".00");
  return b.Shared();
}

/// Sixty replacements in the preferences, each of realistic length.
inline void AddReplacements(clsPROPreferencesDatabase& preferences) {
  for (int i = 1; i <= 60; ++i) {
    auto replacement = preferences.AddReplacement();
    replacement->InputText("abbr" + std::to_string(i));
    // Outputs grow from 21 to 80 bytes, and some hold a line break: number 36 begins "Brontë,",
    // then breaks before "client".
    replacement->OutputText(Words(20 + i, i));
  }
}

/// Where a whole export runs: a program folder holding the shipped
/// templates, a data folder, and preferences with sixty replacements.
struct ExportSetting {
  FakeContext fake;
  TempFolder program, data;

  ExportSetting() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    // A link, not a copy: anything written under Templates would change the shipped files. If the
    // link cannot be made this throws, and the setting is never built.
    std::filesystem::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
    // Has to come before the next line, which dereferences the pointer to fill the database.
    fake.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
    AddReplacements(*fake.databases.PreferencesDatabase);
  }
};

}  // namespace qv::testing
