#pragma once
// The planner's own singly linked list with one built-in cursor. It holds
// the sites of a site list, the outlines of a site, the vertices of an
// outline, almanac file names and mouse points. Callers walk it through the
// cursor (First, Next, Current, At) and remove the node under it; the
// virtual Append lets the sorted variant insert in order, also when a list
// is assigned into it.
#include <new>

namespace vezlo {

// One element of a list (a copy owned by the node) and its successor.
template <class T>
struct Node {
    T element;
    Node* next;
};

template <class T>
class AList {
public:
    AList() = default;
    // An empty list, then assignment from the other (its elements in order).
    AList(const AList& other) { CopyFrom(other); }
    virtual ~AList() { Clear(); }

    // Clears this list, then appends a copy of each of the other list's
    // elements in order through the virtual Append (so assigning into a
    // sorted list sorts). Assigning a list to itself changes nothing.
    AList& operator=(const AList& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }

    // Links a copy of the element after the tail. The cursor stays where it
    // is, except that the first element of an empty list becomes head,
    // cursor and tail. 1, or 0 when memory ran out (nothing changes).
    virtual int Append(T element) {
        Node<T>* node = NewNode(element);
        if (node == nullptr) return 0;
        if (head_ == nullptr) {
            head_ = cursor_ = tail_ = node;
        } else {
            tail_->next = node;
            tail_ = node;
        }
        ++count_;
        return 1;
    }

    // Links a copy of the element before the element at a 0-based index,
    // or after the tail when the index is Count() or more; no ordering of a
    // sorted list applies (the almanac name list is kept by date this way).
    // The cursor rests on the new node. 1, or 0 when memory ran out or the
    // index is negative (nothing changes).
    int InsertBefore(int index, const T& element) {
        if (index < 0) return 0;
        if (index >= count_) {
            if (AList::Append(element) == 0) return 0;
            cursor_ = tail_;
            return 1;
        }
        Node<T>* node = NewNode(element);
        if (node == nullptr) return 0;
        Node<T>** link = &head_;
        for (int i = 0; i < index; ++i) link = &(*link)->next;
        node->next = *link;
        *link = node;
        cursor_ = node;
        ++count_;
        return 1;
    }

    // The first node, for walking a list without moving its cursor (null
    // when empty).
    const Node<T>* HeadNode() const { return head_; }

    // Deletes the node under the cursor; 0 when there is no cursor. The
    // cursor then rests on the predecessor, or on the new head when the head
    // was removed; the list is empty when it held only that node.
    virtual int RemoveCurrent() {
        if (cursor_ == nullptr) return 0;
        Node<T>* removed = cursor_;
        if (removed == head_) {
            head_ = removed->next;
            cursor_ = head_;
            if (head_ == nullptr) tail_ = nullptr;
        } else {
            Node<T>* before = head_;
            while (before->next != removed) before = before->next;
            before->next = removed->next;
            if (tail_ == removed) tail_ = before;
            cursor_ = before;
        }
        delete removed;
        --count_;
        return 1;
    }

    // Cursor to the head; 1 when the list is not empty.
    int First() {
        cursor_ = head_;
        return cursor_ != nullptr ? 1 : 0;
    }
    // Cursor to the next node; 0 (cursor unchanged) without a cursor or on
    // the tail.
    int Next() {
        if (cursor_ == nullptr || cursor_->next == nullptr) return 0;
        cursor_ = cursor_->next;
        return 1;
    }
    // The element under the cursor, null without a cursor.
    T* Current() const { return cursor_ != nullptr ? &cursor_->element : nullptr; }

    // Element at a 0-based index, with the cursor left on it; an index past
    // the end gives the last element; null for an empty list or a negative
    // index. Walks from the head.
    T* At(int index) {
        if (index < 0 || First() == 0) return nullptr;
        for (int i = 0; i < index && Next() != 0; ++i) {
        }
        return Current();
    }

    // Deletes every node with its element. Always 1.
    int Clear() {
        while (head_ != nullptr) {
            Node<T>* next = head_->next;
            delete head_;
            head_ = next;
        }
        cursor_ = tail_ = nullptr;
        count_ = 0;
        return 1;
    }

    int Count() const { return count_; }

protected:
    static Node<T>* NewNode(const T& element) { return new (std::nothrow) Node<T>{element, nullptr}; }

    Node<T>* head_ = nullptr;
    Node<T>* cursor_ = nullptr;  // the current node, or null
    int count_ = 0;
    Node<T>* tail_ = nullptr;

private:
    void CopyFrom(const AList& other) {
        for (const Node<T>* node = other.head_; node != nullptr; node = node->next) Append(node->element);
    }
};

// A list kept in ascending order: Append inserts before the first element
// that is greater than or equal to the new one, so equal elements end up
// newest first, and leaves the cursor on the new node when it went before
// an element.
template <class T>
class ASortedList : public AList<T> {
public:
    ASortedList() = default;
    ASortedList(const ASortedList& other) : AList<T>() { AList<T>::operator=(other); }
    ASortedList& operator=(const ASortedList& other) {
        AList<T>::operator=(other);
        return *this;
    }

    int Append(T element) override {
        Node<T>* before = nullptr;
        Node<T>* at = this->head_;
        while (at != nullptr && at->element < element) {
            before = at;
            at = at->next;
        }
        if (at == nullptr) return AList<T>::Append(element);
        Node<T>* node = this->NewNode(element);
        if (node == nullptr) return 0;
        node->next = at;
        if (before == nullptr) {
            this->head_ = node;
        } else {
            before->next = node;
        }
        this->cursor_ = node;
        ++this->count_;
        return 1;
    }
};

}  // namespace vezlo
