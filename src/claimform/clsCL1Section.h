#pragma once

#include "model/document/StoredObject.h"
#include "model/document/XmlDocument.h"

namespace qv {

/// The resource type of the claim form's templates.
inline constexpr const char* kCL1TemplateType = "VADODURAD1ORE";

/// What the fourteen sections of the claim form share: each wraps one fixed
/// child of the form's root. A section has no template of its own; its
/// fields are those of its element in the form's template. It never makes
/// an element: it has none until the form hands it one.
class clsCL1Section : public StoredObject {
 public:
  using StoredObject::XMLNode;
  /// Adopts the section element of the form's document (none forgets the
  /// element): every field of the template that it lacks is appended with
  /// its template text; the fields it has, and children the template does
  /// not know, stay as they are.
  void XMLNode(const XmlNode& node);

  /// The section's own element in the form's template, serialised.
  const std::string& TemplateXML() const { return sTemplateXML; }

 protected:
  explicit clsCL1Section(const StoredClassInfo& info);

 private:
  /// The section's element in the form's template (parsed once per run).
  pugi::xml_node TemplateElement() const;
  std::string sTemplateXML;
};

}  // namespace qv

// Declares a section class from its table of fields (kind, Name, "element"),
// on the same property mechanism as every stored class:
//
//   #define QV_FIELDS(P) P(Text, Title, "title") P(Bool, Employed, "employed")
//   QV_CL1_SECTION(clsCL1Thing, "thing", QV_FIELDS)
//   #undef QV_FIELDS
#define QV_CL1_SECTION(Class, elementName, FIELDS)                                        \
 public:                                                                                  \
  enum : int { FIELDS(QV_SLOT_ENUMERATOR) };                                              \
  FIELDS(QV_DECLARE_ACCESSOR)                                                             \
  static const ::qv::StoredClassInfo& ClassInfo() {                                       \
    static const ::qv::StoredClassInfo info("xmlCL1Form", ::qv::kCL1TemplateType,         \
                                            elementName, {FIELDS(QV_PROPERTY_ENTRY)},     \
                                            Class::DerivedProperties());                  \
    return info;                                                                          \
  }                                                                                       \
  const ::qv::StoredClassInfo& Info() const override { return ClassInfo(); }             \
  Class() : ::qv::clsCL1Section(ClassInfo()) {}
