// Opening a claim form from any bytes: the file is read, completed from the
// templates and rendered, every list and section is read by name, every
// derived value worked out, the lists changed and the form written again.
// A ".cl1" file comes from elsewhere and must never crash the program; the
// only errors are those reported to the caller (an amount that is no
// number, a sum beyond the range of money).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>

#include "claimform/ConversionError.h"
#include "claimform/clsCL1Form.h"
#include "support/FakeServices.h"

namespace {

const std::string& FormPath() {
  static const std::string path = "/tmp/qv-fuzz-open-claim-form-" + std::to_string(::getpid()) + ".cl1";
  return path;
}

void ReadAll(const qv::StoredObject& object) {
  for (const qv::PropertyInfo& p : object.Info().Properties()) (void)object.ReadProperty(p.name);
}

template <class F>
void Reported(F&& f) {
  try {
    f();
  } catch (const qv::MoneyOverflow&) {
  } catch (const qv::ConversionError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(FormPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qv::testing::FakeContext fake;
  qv::clsCL1Form form;
  if (!form.LoadXML(FormPath())) return 0;

  ReadAll(form);
  (void)form.FormFileName();
  const std::initializer_list<const qv::StoredObject*> sections = {
      form.ClientDetails.get(),       form.SolicitorDetails.get(),         form.PreviousAdvice.get(),
      form.CaseInformation.get(),     form.OutcomeOfCase.get(),            form.LateSubmission.get(),
      form.NatureOfProceedings.get(), form.ActualCostsIncurred.get(),      form.DetailsOfWork.get(),
      form.CounselOutstandingClaims.get(), form.Communications.get(),      form.DetailsOfMonies.get(),
      form.DetailsOfCostsAwarded.get(), form.DebtorsDetails.get()};
  for (const qv::StoredObject* section : sections) ReadAll(*section);
  for (const auto& group : form.FeeEarnerGroupsCollection()) {
    ReadAll(*group);
    (void)group->Calls();
    (void)group->LettersIn();
    (void)group->LettersOut();
  }
  for (const auto& feeEarner : form.FeeEarnersCollection()) (void)feeEarner->GroupReference();
  for (const auto& item : form.ScheduleOfTimeItemsInUserOrder()) {
    ReadAll(*item);
    (void)item->FeeEarnerInitials();
    (void)item->DDateSerial();
    (void)item->TimeColumn();
    Reported([&] { (void)item->Claim(); });
  }
  for (const auto& item : form.FASItemsCollection()) {
    (void)item->DDateSerial();
    Reported([&] { (void)item->Total(); });
  }
  for (const auto& item : form.CounselCollection()) ReadAll(*item);
  for (const auto& item : form.EnhancementsCollection()) ReadAll(*item);
  for (const auto& item : form.DisbursementsInUserOrder()) ReadAll(*item);
  for (const auto& item : form.ExpertInvoicesCollection()) ReadAll(*item);
  for (const auto& item : form.JointInstructionsCollection()) ReadAll(*item);

  (void)form.GenerateUniqueID();
  form.AddFeeEarner();
  form.AddScheduleOfTimeItem();
  form.DeleteFeeEarnerGroup(1);
  form.DeleteDisbursement(2);
  form.CreateFASCollections();
  form.SeparateCounselAndNonCounselDisbursements();
  form.RenderScheduleOfTimeItemsForExport();
  form.RenderAdditionalInformationItems();
  (void)form.XMLOutput();
  return 0;
}
