#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/values/Money.h"

namespace qv {

class clsPROAttendance;
class clsPRODisbursement;
class clsPROSuccessFee;
class clsPROFeeEarnerGroup;
class clsPROFeeEarner;
class clsPROParty;
class clsPROCounsel;
class clsPROEnhancement;
class clsPRODocumentsItem;
class clsPROSplitParty;
class clsPROPart;

/// One row of a generated document: its kind, the bill-model objects it
/// stands for, its flags, texts and amounts. A plain object; the factories
/// make rows, the passes fill and move them, the drawers and writers read
/// them. A row refers to the model objects and never copies them.
class clsPROExportItem {
 public:
  /// The names of the members a clone copies: all but Hide and Ignore.
  static constexpr std::string_view kCloneProperties =
      "ItemType,SummaryItemType,Attendance,Disbursement,SuccessFee,FeeEarnerGroup,FeeEarner,Party,"
      "Counsel,Enhancement,DocumentsItem,SplitParty,Part,CommsType,Bold,Underline,CLS,"
      "TravelAndWaiting,AdditionalLiability,SixColumnSpecific,RowBefore,Text,TTime,DDate,ItemNumber,"
      "ScheduleName,ScheduleID,CLSScheduleText,AdditionalText,VAT,Dibs,ProfitCosts,GeneralValue,"
      "OriginalFigure,BillFeeSolicitorsSuccessFee,BillFeeSolicitorsSuccessFeeVAT,AllowCombination,"
      "PartyAttendanceType,ScheduleNumber,ContainsNotes,Estimated,PartClaimed,"
      "ForceStandardAttendanceFormat,NoteNumber,NoteText";
  std::string_view CloneProperties() const { return kCloneProperties; }

  /// The kind of row (ItemType); set by the factory, never changed.
  std::int32_t ItemType = 0;
  /// The line of a part or bill summary a summary row is.
  std::int32_t SummaryItemType = 0;
  /// The party attendance block the row belongs to (PartyAttendanceType).
  std::int32_t PartyAttendanceType = 0;

  std::shared_ptr<clsPROAttendance> Attendance;
  std::shared_ptr<clsPRODisbursement> Disbursement;
  std::shared_ptr<clsPROSuccessFee> SuccessFee;
  std::shared_ptr<clsPROFeeEarnerGroup> FeeEarnerGroup;
  std::shared_ptr<clsPROFeeEarner> FeeEarner;
  std::shared_ptr<clsPROParty> Party;
  std::shared_ptr<clsPROCounsel> Counsel;
  std::shared_ptr<clsPROEnhancement> Enhancement;
  std::shared_ptr<clsPRODocumentsItem> DocumentsItem;
  std::shared_ptr<clsPROSplitParty> SplitParty;
  std::shared_ptr<clsPROPart> Part;

  /// The kind of routine communications the row stands for (CommsType).
  std::int32_t CommsType = 0;

  bool Bold = false;
  bool Underline = false;
  bool CLS = false;
  bool TravelAndWaiting = false;
  bool AdditionalLiability = false;
  /// Counted by the money passes, but neither drawn nor numbered.
  bool Hide = false;
  /// Absent for every later pass that tests it.
  bool Ignore = false;
  bool SixColumnSpecific = false;
  bool RowBefore = true;
  bool ContainsNotes = false;
  bool Estimated = false;
  bool PartClaimed = false;
  bool ForceStandardAttendanceFormat = false;

  std::string Text;
  std::string TTime = "00:00";
  std::string dDate;
  std::string ScheduleName;
  std::string ScheduleID;
  std::string CLSScheduleText;
  std::string AdditionalText;
  std::string NoteNumber;
  std::string NoteText;
  std::int32_t ScheduleNumber = 0;

  Money VAT;
  Money Dibs;
  Money ProfitCosts;
  Money GeneralValue;
  Money OriginalFigure;
  Money BillFeeSolicitorsSuccessFee;
  Money BillFeeSolicitorsSuccessFeeVAT;

  bool AllowCombination = false;
  std::string ItemNumber;

  /// Neither hidden nor ignored.
  bool Visible() const { return !Hide && !Ignore; }
  /// At least one of VAT, Dibs, ProfitCosts and GeneralValue is not 0.
  bool HasMoney() const {
    return !VAT.IsZero() || !Dibs.IsZero() || !ProfitCosts.IsZero() || !GeneralValue.IsZero();
  }
};

using ExportItemPtr = std::shared_ptr<clsPROExportItem>;

}  // namespace qv
