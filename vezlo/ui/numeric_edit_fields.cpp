/*
 * Turns a field description into an edit control: one template copies the id, text limit, range
 * and step and attaches the character filter, and two functions instantiate it for the
 * whole-number and the decimal edit class.
 */
#include "numeric_edit_fields.h"

#include "owl_validator.h"

namespace vezlo {
namespace {
template <class Edit, class Number>
std::unique_ptr<Edit> MakeEdit(owl::TDialog* dialog, const NumericEditField<Number>& field) {
    std::unique_ptr<Edit> edit(new Edit(dialog, field.id, field.textLimit));
    edit->max = field.max;
    edit->min = field.min;
    edit->step = field.step;
    edit->SetValidator(new owl::TFilterValidator(field.characters));
    return edit;
}
}  // namespace

std::unique_ptr<myTEdit> MakeIntegerEdit(owl::TDialog* dialog, const IntegerEditField& field) {
    return MakeEdit<myTEdit>(dialog, field);
}

std::unique_ptr<myTEditFloat> MakeDecimalEdit(owl::TDialog* dialog, const DecimalEditField& field) {
    return MakeEdit<myTEditFloat>(dialog, field);
}

}  // namespace vezlo
