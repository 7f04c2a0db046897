#include "numeric_edit_fields.h"

#include "owl_validator.h"

namespace vezlo {
namespace {
template <class Edit, class Number>
std::unique_ptr<Edit> MakeEdit(owl::TWindow* parent, const NumericEditField<Number>& field) {
    std::unique_ptr<Edit> edit(new Edit(parent, field.id, field.textLimit));
    edit->max = field.max;
    edit->min = field.min;
    edit->step = field.step;
    edit->SetValidator(new owl::TFilterValidator(field.characters));
    return edit;
}
}  // namespace

std::unique_ptr<myTEdit> MakeIntegerEdit(owl::TWindow* parent, const IntegerEditField& field) {
    return MakeEdit<myTEdit>(parent, field);
}

std::unique_ptr<myTEditFloat> MakeDecimalEdit(owl::TWindow* parent, const DecimalEditField& field) {
    return MakeEdit<myTEditFloat>(parent, field);
}

}  // namespace vezlo
