#pragma once
// The planner's growable array of plain values (the project's satellite
// selection). It grows by a fixed step; allocation failures never throw.
#include <new>

namespace vezlo {

template <class T>
class AHeapMass {
public:
    // Capacity and step of 0 or below become 10. Capacity 0 when memory ran
    // out (the first Add tries again).
    AHeapMass(int capacity, int step)
        : capacity_(capacity > 0 ? capacity : 10), step_(step > 0 ? step : 10) {
        data_ = new (std::nothrow) T[capacity_]();
        if (data_ == nullptr) capacity_ = 0;
    }
    AHeapMass(const AHeapMass& other) { CopyFrom(other); }
    ~AHeapMass() { Release(); }

    // Release, then a copy of the other's capacity, step and elements
    // (capacity and count 0 when memory ran out).
    AHeapMass& operator=(const AHeapMass& other) {
        if (this != &other) {
            Release();
            CopyFrom(other);
        }
        return *this;
    }

    // Stores the value at index Count(), growing by the step when full.
    // The new element's index, or -1 when memory ran out (nothing changes).
    int Add(const T& value) {
        if (count_ >= capacity_) {
            if (capacity_ > kMaxCapacity - step_) return -1;
            T* grown = new (std::nothrow) T[capacity_ + step_]();
            if (grown == nullptr) return -1;
            for (int i = 0; i < count_; ++i) grown[i] = data_[i];
            delete[] data_;
            data_ = grown;
            capacity_ += step_;
        }
        data_[count_] = value;
        return count_++;
    }

    // Element i when 0 <= i < Count(); otherwise the first element when
    // there is one, else null.
    T* At(int i) {
        if (i >= 0 && i < count_) return &data_[i];
        return count_ > 0 ? &data_[0] : nullptr;
    }

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int Step() const { return step_; }

    // Frees the block: no data, count and capacity 0.
    void Release() {
        delete[] data_;
        data_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }

private:
    static constexpr int kMaxCapacity = 1 << 28;

    void CopyFrom(const AHeapMass& other) {
        capacity_ = other.capacity_;
        step_ = other.step_;
        count_ = other.count_;
        data_ = capacity_ > 0 ? new (std::nothrow) T[capacity_]() : nullptr;
        if (data_ == nullptr) {
            capacity_ = 0;
            count_ = 0;
            return;
        }
        for (int i = 0; i < count_; ++i) data_[i] = other.data_[i];
    }

    T* data_ = nullptr;
    int capacity_ = 0;
    int step_ = 10;
    int count_ = 0;
};

}  // namespace vezlo
