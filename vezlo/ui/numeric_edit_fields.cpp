#include "numeric_edit_fields.h"

#include "owl_validator.h"

namespace vezlo {

std::unique_ptr<myTEdit> MakeIntegerEdit(owl::TWindow* parent, const IntegerEditField& field) {
    std::unique_ptr<myTEdit> edit(new myTEdit(parent, field.id, field.textLimit));
    edit->max = field.max;
    edit->min = field.min;
    edit->step = field.step;
    edit->SetValidator(new owl::TFilterValidator(field.characters));
    return edit;
}

std::unique_ptr<myTEditFloat> MakeDecimalEdit(owl::TWindow* parent, const DecimalEditField& field) {
    std::unique_ptr<myTEditFloat> edit(new myTEditFloat(parent, field.id, field.textLimit));
    edit->max = field.max;
    edit->min = field.min;
    edit->step = field.step;
    edit->SetValidator(new owl::TFilterValidator(field.characters));
    return edit;
}

}  // namespace vezlo
