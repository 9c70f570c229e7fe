#pragma once

#include <string>
#include <unordered_map>

#include "model/values/Money.h"

namespace qv {

class clsPROBill;
class clsPROFeeEarnerGroup;

/// The running totals of one enhancement during one generation pass: one
/// money total per fee-earner group, keyed by the group's UniqueID (exact
/// text). Made with an entry of 0 for every group of its bill; a group not
/// in the table counts as 0. Not stored; the bill outlives the counter.
class clsPROEnhancementCounter {
 public:
  explicit clsPROEnhancementCounter(const clsPROBill& bill);

  /// The group's entry becomes its old value plus value.
  void AddValue(Money value, const clsPROFeeEarnerGroup& group);
  /// The group's entry; 0 when it has none.
  Money GetValue(const clsPROFeeEarnerGroup& group) const;
  /// The sum of the entries of the bill's CLS groups, as they are now.
  Money GetCLSValue() const;
  /// The sum of the entries of the bill's inter partes groups.
  Money GetIPValue() const;
  void ResetValue(const clsPROFeeEarnerGroup& group);
  /// The same by the group's unique ID, for a caller that has read it once.
  void AddValue(Money value, const std::string& groupUniqueID);
  Money GetValue(const std::string& groupUniqueID) const;
  void ResetValue(const std::string& groupUniqueID);
  void ResetCLSValues();
  void ResetIPValues();

 private:
  Money Sum(bool cls) const;
  void Reset(bool cls);

  const clsPROBill* bill_;
  std::unordered_map<std::string, Money> values_;
};

}  // namespace qv
