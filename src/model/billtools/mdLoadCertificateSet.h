#pragma once

#include "model/entities/clsPROCertificateSet.h"

namespace qv {

/// Fills a bill's certificate set from a standard set of the preferences:
/// asks whether to remove the existing certificates first (Yes, No or
/// Cancel), then appends a copy of each certificate of source, in its
/// user order, each taking the next OrderID of target. Returns false when
/// the user cancels (nothing changed).
bool LoadCertificateSet(clsPROCertificateSet& target, const clsPROCertificateSet& source);

}  // namespace qv
