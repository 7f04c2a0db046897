// The job's file groups: two parallel arrays of four names each, one element
// per group, always of equal length.
#include <new>

#include "caller_buffers.h"
#include "rinex_data_conver.h"

namespace {
// The four names of a caller's array; a null array or element is empty.
CString4 NamesOf(const char* const names[4]) {
    CString4 result;
    if (!names) return result;
    for (int i = 0; i < 4; ++i) result[i] = TextOrEmpty(names[i]);
    return result;
}

// A null array skips that whole side, so a caller can ask for the inputs alone or the outputs
// alone.
void CopyNames(const CString4& names, char* out[4], int n) {
    if (!out) return;
    for (int i = 0; i < 4; ++i) CopyToBuffer(out[i], names[i], n);
}

// Start has GenerateGroupNames replace names that hold this text, so a position left with it is
// derived later, while an empty one stays without a file.
CString4 PlaceholderNames() {
    CString4 names;
    for (int i = 0; i < 4; ++i) names[i] = RinexDataConverA::kGenerateName;
    return names;
}
}  // namespace

// The index checks below rest on this count. It is taken from the inputs alone and covers the
// outputs because both arrays have equal length.
int RinexDataConverA::GetGroupCount() { return static_cast<int>(inputs.size()); }

// Reads position 0 of each side only. MeasureWeights uses it to find the input file whose size
// becomes the group's weight.
int RinexDataConverA::GetGroup(int index, char* input, char* output, int n) {
    if (index < 0 || index >= GetGroupCount()) return 0;
    CopyToBuffer(input, inputs[index][0], n);
    CopyToBuffer(output, outputs[index][0], n);
    return 1;
}

// Both copies are made before either swap, so running out of memory leaves the group as it was.
// Positions 1 to 3 keep their names.
int RinexDataConverA::SetGroup(int index, const char* input, const char* output) {
    if (index < 0 || index >= GetGroupCount()) return 0;
    try {
        std::string newInput = TextOrEmpty(input);
        std::string newOutput = TextOrEmpty(output);
        inputs[index][0].swap(newInput);
        outputs[index][0].swap(newOutput);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RinexDataConverA::AddGroup(const char* input, const char* output) {
    try {
        CString4 groupInputs = PlaceholderNames();
        CString4 groupOutputs = PlaceholderNames();
        groupInputs[0] = TextOrEmpty(input);
        // An empty output keeps the placeholder and is derived at Start, whereas an empty input
        // has just replaced its own with an empty name.
        if (output && output[0] != '\0') groupOutputs[0] = output;
        return AddGroupNames(std::move(groupInputs), std::move(groupOutputs));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RinexDataConverA::GetGroupFiles(int index, char* groupInputs[4], char* groupOutputs[4], int n) {
    if (index < 0 || index >= GetGroupCount()) return 0;
    CopyNames(inputs[index], groupInputs, n);
    CopyNames(outputs[index], groupOutputs, n);
    return 1;
}

int RinexDataConverA::SetGroupFiles(int index, const char* groupInputs[4], const char* groupOutputs[4]) {
    if (index < 0 || index >= GetGroupCount()) return 0;
    try {
        CString4 newInputs = NamesOf(groupInputs);
        CString4 newOutputs = NamesOf(groupOutputs);
        inputs[index] = std::move(newInputs);
        outputs[index] = std::move(newOutputs);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Puts in no placeholders: a null element is stored as an empty name.
int RinexDataConverA::AddGroupFiles(const char* groupInputs[4], const char* groupOutputs[4]) {
    try {
        return AddGroupNames(NamesOf(groupInputs), NamesOf(groupOutputs));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RinexDataConverA::AddGroupNames(CString4 groupInputs, CString4 groupOutputs) {
    // Room in both arrays first: the moves below cannot fail, so the two
    // arrays never differ in length.
    inputs.reserve(inputs.size() + 1);
    outputs.reserve(outputs.size() + 1);
    inputs.push_back(std::move(groupInputs));
    outputs.push_back(std::move(groupOutputs));
    return 1;
}

void RinexDataConverA::RemoveAllGroups() {
    inputs.clear();
    outputs.clear();
}

// Later groups move down by one: after removing group 1 of 3, the former group 2 answers to index
// 1.
int RinexDataConverA::RemoveGroup(int index) {
    if (index < 0 || index >= GetGroupCount()) return 0;
    inputs.erase(inputs.begin() + index);
    outputs.erase(outputs.begin() + index);
    return 1;
}
