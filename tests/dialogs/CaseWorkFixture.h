#pragma once

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROSuccessFee.h"
#include "services/mdRegistry.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// An open bill with one current part, a step and a party, two fee earners,
/// two enhancements and three counsel (two charging VAT), with logging on.
struct CaseWorkBill {
  CaseWorkBill() {
    context.context.DataFolder = folder.Path();
    context.log = true;
    CurrentBill() = builder.Shared();
    part = builder.Part("Costs");
    CurrentPart() = part;
    part->VATRate("17.50");
    auto group = builder.Group("A", "Partner", "200.00");
    fe1 = builder.FeeEarner("JS", group);
    fe2 = builder.FeeEarner("AB", group);
    step = builder.Step(part, "01/02/2013", "Issue");
    party = builder.Party(part, "Claimant");
    enh1 = part->AddEnhancement();
    enh1->Name("Urgency");
    enh1->Rate("25");
    enh2 = part->AddEnhancement();
    enh2->Name("Complexity");
    enh2->Rate("50");
    counselVAT = AddCounsel("Ms Vat", true, false);
    counselFee = AddCounsel("Mr Fee", true, true);
    counselNoVAT = AddCounsel("Mr Plain", false, false);
  }

  std::shared_ptr<clsPROCounsel> AddCounsel(const std::string& name, bool vat, bool successFee) {
    auto counsel = builder.Bill().AddCounsel();
    counsel->Name(name);
    counsel->VAT(vat);
    counsel->SuccessFee(successFee);
    return counsel;
  }

  /// A preferences database in the test's folder.
  clsPROPreferencesDatabase& Preferences() {
    if (!PreferencesDatabase()) {
      context.settings.values[kDatabasePathKey] = folder.Path();
      PreferencesDatabase() = std::make_shared<clsPROPreferencesDatabase>();
    }
    return *PreferencesDatabase();
  }

  /// The log written today (the fake clock's day).
  std::string Log() const { return TempFolder::Get(folder / "Logs/11-12-2026.txt"); }
  /// How many lines of the log end with the text.
  int LogLines(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (std::size_t at = log.find(text + "\r\n"); at != std::string::npos; at = log.find(text + "\r\n", at + 1)) ++n;
    return n;
  }

  FakeContext context;
  TempFolder folder;
  BillBuilder builder;
  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarner> fe1, fe2;
  std::shared_ptr<clsPROChronologyStep> step;
  std::shared_ptr<clsPROParty> party;
  std::shared_ptr<clsPROEnhancement> enh1, enh2;
  std::shared_ptr<clsPROCounsel> counselVAT, counselFee, counselNoVAT;
};

/// Every stored property of an entry, "Name=value" a line.
inline std::string Dump(const StoredObject& entry) {
  std::string out;
  for (const auto& property : entry.Info().Properties()) {
    if (!property.element) continue;
    const auto value = entry.ReadProperty(property.name);
    out += std::string(property.name) + "=" + (value ? value->text : "?") + "\n";
  }
  return out;
}

/// The value of one stored property as text.
inline std::string Read(const StoredObject& entry, const std::string& name) {
  const auto value = entry.ReadProperty(name);
  return value ? value->text : "?";
}

}  // namespace qv::testing
