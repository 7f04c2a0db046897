#pragma once
// CArray and CStringArray: the class library's growing arrays, over
// std::vector. Indexes are 0-based ints; out-of-range access is the
// caller's fault, as in the class library.
#include <vector>

#include "afx_string.h"

template <typename Type, typename ArgType = const Type&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return items_.empty(); }
    void SetSize(int size) { items_.resize(static_cast<size_t>(size)); }

    // Index of the added element.
    int Add(ArgType item) {
        items_.push_back(item);
        return GetUpperBound();
    }
    void InsertAt(int index, ArgType item) { items_.insert(items_.begin() + index, item); }
    void RemoveAt(int index, int count = 1) { items_.erase(items_.begin() + index, items_.begin() + index + count); }
    void RemoveAll() { items_.clear(); }

    const Type& GetAt(int index) const { return items_[static_cast<size_t>(index)]; }
    void SetAt(int index, ArgType item) { items_[static_cast<size_t>(index)] = item; }
    Type& ElementAt(int index) { return items_[static_cast<size_t>(index)]; }
    Type& operator[](int index) { return ElementAt(index); }
    const Type& operator[](int index) const { return GetAt(index); }

private:
    std::vector<Type> items_;
};

class CStringArray : public CArray<CString, const char*> {};
