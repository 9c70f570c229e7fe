/*
 * Ties the debtor's part of a claim form to typed properties through one field table that the
 * section macro expands. clsCL1Form makes the section once and hands it the matching element at
 * later loads, so the same object then serves the new document.
 */
#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section debtorsdetails of the claim form.
/// The debtor: contact details, employment, means, funding and reference.
class clsCL1DebtorsDetails : public clsCL1Section {
// Each row pairs a property with its element name, so a changed name no longer matches files
// already written. The three employment flags and the two funding boxes are separate Bools, and no
// row makes one exclude another.
#define QV_FIELDS(P) \
  P(Text, Title, "title")                                     \
  P(Text, Initials, "initials")                               \
  P(Text, SurnameOrOrganisation, "surnameororganisation")     \
  P(Text, FirstName, "firstname")                             \
  P(Text, DateOfBirth, "dateofbirth")                         \
  P(Text, NationalInsuranceNumber, "nationalinsurancenumber") \
  P(Text, Address, "address")                                 \
  P(Text, PhoneWork, "phonework")                             \
  P(Text, PhoneHome, "phonehome")                             \
  P(Text, Mobile, "mobile")                                   \
  P(Text, Fax, "fax")                                         \
  P(Text, Email, "email")                                     \
  P(Text, SolicitorsFirmName, "solicitorsfirmname")           \
  P(Bool, Employed, "employed")                               \
  P(Bool, SelfEmployed, "selfemployed")                       \
  P(Bool, UnEmployed, "unemployed")                           \
  P(Text, Job, "job")                                         \
  P(Text, EmployersName, "employersname")                     \
  P(Text, EmployersAddress, "employersaddress")               \
  P(Text, Assets, "assets")                                   \
  P(Text, DebtorsIncome, "debtorsincome")                     \
  P(Bool, DebtorCLSFundedYes, "debtorclsfundedyes")           \
  P(Bool, DebtorCLSFundedNo, "debtorclsfundedno")             \
  P(Text, CaseReference, "casereference")                     \
  P(Text, Information, "information")
  // The name must stay equal to the one clsCL1Form::LoadElements passes to GiveSection. QV_FIELDS
  // has to be defined up to here.
  QV_CL1_SECTION(clsCL1DebtorsDetails, "debtorsdetails", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
