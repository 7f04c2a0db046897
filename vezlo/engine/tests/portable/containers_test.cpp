/*
 * Pins down the behaviour of the project's list, sorted list, string and growing array at their
 * edges: empty containers, indices out of range, self-assignment and removal at either end. The
 * lists carry a cursor of their own that insertion, removal and lookup may move, so the order of
 * calls within a test matters. Small helpers turn a list into a std::vector, which compares the
 * whole order at once and moves the cursor as it goes.
 */
#include "a_heap_mass.h"
#include "a_list.h"
#include "a_string.h"
#include "point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vezlo::AHeapMass;
using vezlo::AList;
using vezlo::ASortedList;
using vezlo::AString;

namespace {

// Walks the list with its own cursor, hence the non-const reference; afterwards the cursor stands
// on the tail. First already selects the head, so the loop reads before it calls Next. An empty
// list returns 0 from First and gives an empty vector.
template <class T>
std::vector<T> Elements(AList<T>& list) {
    std::vector<T> out;
    if (list.First()) {
        do out.push_back(*list.Current());
        while (list.Next());
    }
    return out;
}

std::vector<std::string> Texts(AList<AString>& list) {
    std::vector<std::string> out;
    for (const AString& s : Elements(list)) out.push_back(s.c_str());
    return out;
}

AList<int> ListOf(std::initializer_list<int> values) {
    AList<int> list;
    for (int v : values) list.Append(v);
    return list;
}

}  // namespace

TEST(AList, AppendKeepsCursorExceptOnFirstElement) {
    AList<int> list;
    EXPECT_EQ(nullptr, list.Current());
    EXPECT_EQ(0, list.First());
    EXPECT_EQ(1, list.Append(1));
    ASSERT_NE(nullptr, list.Current());
    EXPECT_EQ(1, *list.Current()) << "the first element becomes the cursor";
    list.Append(2);
    list.Append(3);
    EXPECT_EQ(1, *list.Current()) << "later appends leave the cursor";
    EXPECT_EQ(3, list.Count());
    // Comes after the cursor checks because Elements moves the cursor.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Elements(list));
}

TEST(AList, NextStopsOnTheTail) {
    AList<int> list = ListOf({1, 2});
    EXPECT_EQ(1, list.First());
    EXPECT_EQ(1, list.Next());
    EXPECT_EQ(0, list.Next());
    EXPECT_EQ(2, *list.Current()) << "cursor unchanged on the tail";
    AList<int> empty;
    EXPECT_EQ(0, empty.Next());
}

// An index past the end gives the last element, so 3 and 5 both give 30. A null result means a
// negative index or an empty list, and does not serve as an end-of-list test.
TEST(AList, AtClampsPastTheEndAndRejectsNegative) {
    AList<int> list = ListOf({10, 20, 30});
    struct Case { int index; int expected; } cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 30}, {5, 30}};
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, list.At(c.index)) << c.index;
        EXPECT_EQ(c.expected, *list.At(c.index)) << c.index;
        EXPECT_EQ(c.expected, *list.Current()) << "cursor left on the element";
    }
    EXPECT_EQ(nullptr, list.At(-1));
    AList<int> empty;
    EXPECT_EQ(nullptr, empty.At(0));
}

TEST(AList, RemoveTailMovesCursorAndTailToPredecessor) {
    AList<int> list = ListOf({1, 2, 3});
    list.At(2);
    // The cursor falls back to the predecessor, which is also the new tail. Were the tail not
    // updated, the append below would link to a removed node.
    EXPECT_EQ(1, list.RemoveCurrent());
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(2, *list.Current());
    EXPECT_EQ(1, list.Append(4)) << "appends after the new tail";
    EXPECT_EQ((std::vector<int>{1, 2, 4}), Elements(list));
}

TEST(AList, RemoveMiddleLinksPredecessorToSuccessor) {
    AList<int> list = ListOf({1, 2, 3});
    list.At(1);
    list.RemoveCurrent();
    EXPECT_EQ(1, *list.Current());
    EXPECT_EQ((std::vector<int>{1, 3}), Elements(list));
}

TEST(AList, RemoveHeadMovesCursorToNewHeadAndOnlyElementEmpties) {
    AList<int> list = ListOf({1, 2});
    list.First();
    // The head has no predecessor to fall back to, so the cursor goes to the new head instead.
    list.RemoveCurrent();
    ASSERT_NE(nullptr, list.Current());
    EXPECT_EQ(2, *list.Current());
    list.RemoveCurrent();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(nullptr, list.Current());
    EXPECT_EQ(0, list.First());
    EXPECT_EQ(0, list.RemoveCurrent()) << "no cursor";
    list.Append(7);
    EXPECT_EQ((std::vector<int>{7}), Elements(list)) << "head and tail were reset";
}

TEST(AList, CopyAndAssignmentCopyElementsInOrder) {
    AList<int> source = ListOf({3, 1, 2});
    AList<int> copy(source);
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Elements(copy));
    AList<int> target = ListOf({9});
    target = source;
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Elements(target));
    target = target;
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Elements(target)) << "self-assignment keeps the list";
    EXPECT_EQ(1, target.Clear());
    EXPECT_EQ(0, target.Count());
}

TEST(AList, NestedListsAreCopiedDeeply) {
    AList<AList<vezlo::point<double>>> outlines;
    AList<vezlo::point<double>> outline;
    outline.Append(vezlo::point<double>(10.0, 20.0));
    outline.Append(vezlo::point<double>(30.0, 40.0));
    outlines.Append(outline);
    // Clearing the source after each copy shows that neither Append nor the copy constructor
    // shares nodes with it. The inner list must still hold both points.
    outline.Clear();
    AList<AList<vezlo::point<double>>> copy(outlines);
    outlines.Clear();
    ASSERT_NE(nullptr, copy.At(0));
    EXPECT_EQ(2, copy.At(0)->Count());
    EXPECT_DOUBLE_EQ(40.0, copy.At(0)->At(1)->azimuth);
}

TEST(ASortedList, InsertsBeforeFirstGreaterOrEqualElement) {
    ASortedList<AString> list;
    AString firstB("b");
    list.Append(firstB);
    list.Append("a");
    // Unlike a plain append, a sorted insert before an existing node moves the cursor to the new
    // one.
    EXPECT_STREQ("a", list.Current()->c_str()) << "cursor on a node inserted before another";
    AString secondB("b");
    secondB[0] = 'b';
    list.Append(secondB);
    list.Append("c");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "b", "c"}), Texts(list));
    // Equal elements end up newest first: mark them apart to see the order.
    struct Key {
        int key, age;
        bool operator<(const Key& o) const { return key < o.key; }
    };
    // Key offers only operator<, so the sorted insert can need no other comparison. The second key
    // 2 goes before the first element not less than it, which is the older 2, giving ages 2, 3, 1,
    // 4.
    ASortedList<Key> keyed;
    keyed.Append({2, 1});
    keyed.Append({1, 2});
    keyed.Append({2, 3});
    keyed.Append({3, 4});
    std::vector<int> ages;
    for (const Key& k : Elements(keyed)) ages.push_back(k.age);
    EXPECT_EQ((std::vector<int>{2, 3, 1, 4}), ages);
}

TEST(AList, InsertBeforePlacesByIndexEvenInASortedList) {
    ASortedList<int> list;
    for (int v : {10, 20, 30}) list.Append(v);
    EXPECT_EQ(1, list.InsertBefore(0, 99));
    EXPECT_EQ(99, *list.Current());
    // Index 2 refers to the list as it is now: 99, 10, 20, 30 becomes 99, 10, 5, 20, 30. Index 100
    // then adds at the end, and a negative index is refused without a change.
    EXPECT_EQ(1, list.InsertBefore(2, 5));
    EXPECT_EQ(1, list.InsertBefore(100, 1));
    EXPECT_EQ(1, *list.Current());
    EXPECT_EQ(0, list.InsertBefore(-1, 7));
    EXPECT_EQ((std::vector<int>{99, 10, 5, 20, 30, 1}), Elements(list));
    EXPECT_EQ(6, list.Count());
    // The tail stays right: appending after an insertion at the end.
    list.AList<int>::Append(2);
    // The qualified Append above skips the sorted insert, so 2 lands after 1 at the tail.
    EXPECT_EQ(2, *list.At(6));
    AList<int> empty;
    EXPECT_EQ(nullptr, empty.HeadNode());
    EXPECT_EQ(1, empty.InsertBefore(0, 4));
    EXPECT_EQ(4, empty.HeadNode()->element);
}

TEST(ASortedList, AssignmentFromAPlainListSorts) {
    AList<AString> plain;
    for (const char* t : {"alm99.365", "alm00.001", "alm05.032"}) plain.Append(t);
    ASortedList<AString> sorted;
    // Assigning through the base reference must still use the sorted insert, or the plain order
    // would be kept. The names are ordered as text, which puts alm99 last.
    static_cast<AList<AString>&>(sorted) = plain;
    EXPECT_EQ((std::vector<std::string>{"alm00.001", "alm05.032", "alm99.365"}), Texts(sorted));
}

TEST(AString, ConstructionAndEmptyText) {
    AString none;
    EXPECT_STREQ("", none.c_str());
    EXPECT_EQ(0, none.Length());
    EXPECT_TRUE(none == "");
    AString zeros(4);
    // Length counts the four stored characters and does not stop at the first zero, while c_str
    // reads as empty text.
    EXPECT_EQ(4, zeros.Length());
    EXPECT_STREQ("", zeros.c_str());
    EXPECT_EQ(0, AString(-3).Length());
    AString fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(0, fromNull.Length());
}

TEST(AString, ComparesBytewiseAndCaseSensitively) {
    struct Case { const char* a; const char* b; int sign; } cases[] = {
        {"abc", "abd", -1}, {"B", "a", -1}, {"a", "a", 0}, {"", "a", -1}, {"b", "ab", 1}, {"\xE4", "z", 1}};
    // Bytes compare as unsigned values: 0xE4 is 228 and follows z at 122, where a signed
    // comparison would put it first. Upper case B at 66 precedes a at 97.
    for (const Case& c : cases) {
        AString a(c.a), b(c.b);
        EXPECT_EQ(c.sign < 0, a < b) << c.a << " vs " << c.b;
        EXPECT_EQ(c.sign > 0, a > b) << c.a << " vs " << c.b;
        EXPECT_EQ(c.sign == 0, a == b) << c.a << " vs " << c.b;
        EXPECT_EQ(c.sign != 0, a != c.b) << c.a << " vs " << c.b;
        EXPECT_EQ(c.sign <= 0, a <= c.b);
        EXPECT_EQ(c.sign >= 0, a >= c.b);
    }
}

TEST(AString, AssignmentConcatenationAndIndex) {
    AString s("abc");
    s = s;
    EXPECT_STREQ("abc", s.c_str()) << "self-assignment keeps the text";
    // The source is the string's own buffer, so its text has to be copied before that buffer is
    // released or overwritten.
    s = s.c_str();
    EXPECT_STREQ("abc", s.c_str()) << "assignment from its own text";
    AString joined = s + "de";
    EXPECT_STREQ("abcde", joined.c_str());
    EXPECT_EQ(5, joined.Length());
    EXPECT_STREQ("abcabc", (s + s).c_str());
    EXPECT_STREQ("x", (AString() + "x").c_str());
    s[1] = 'X';
    EXPECT_STREQ("aXc", s.c_str());
    // Valid indices are 0 to 2. Index 3 is the terminator's place, and a write through it must not
    // reach the text.
    s[3] = 'Q';
    s[-1] = 'Q';
    EXPECT_STREQ("aXc", s.c_str()) << "out-of-range index writes the spare character";
    s = static_cast<const char*>(nullptr);
    EXPECT_STREQ("", s.c_str());
}

TEST(AHeapMass, DefaultsGrowthAndClampedAt) {
    // A capacity of 0 and a negative step are both replaced by 10. The eleventh Add finds the
    // array full and grows it by one step, 10 + 10 = 20.
    AHeapMass<int> mass(0, -5);
    EXPECT_EQ(10, mass.Capacity());
    EXPECT_EQ(10, mass.Step());
    EXPECT_EQ(nullptr, mass.At(0)) << "no elements";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(i, mass.Add(100 + i));
    EXPECT_EQ(10, mass.Add(110));
    EXPECT_EQ(20, mass.Capacity());
    EXPECT_EQ(11, mass.Count());
    EXPECT_EQ(110, *mass.At(10));
    EXPECT_EQ(100, *mass.At(11)) << "past the end gives the first element";
    EXPECT_EQ(100, *mass.At(-1));
}

TEST(AHeapMass, AtPastCountGivesFirstElement) {
    AHeapMass<int> mass(4, 2);
    mass.Add(7);
    mass.Add(8);
    // Index 3 lies within the capacity of 4 but past the count of 2, so the count is the limit
    // that matters.
    EXPECT_EQ(7, *mass.At(3));
}

TEST(AHeapMass, AssignmentCopiesAndReleaseEmpties) {
    AHeapMass<int> a(2, 3);
    a.Add(1);
    a.Add(2);
    a.Add(3);
    AHeapMass<int> b(1, 1);
    b = a;
    EXPECT_EQ(3, b.Count());
    // The third Add grew a from 2 by its step of 3. Assignment takes over capacity and step along
    // with the elements, replacing b's own 1 and 1.
    EXPECT_EQ(5, b.Capacity());
    EXPECT_EQ(3, b.Step());
    EXPECT_EQ(3, *b.At(2));
    b = b;
    EXPECT_EQ(3, b.Count());
    AHeapMass<int> c(a);
    EXPECT_EQ(2, *c.At(1));
    a.Release();
    EXPECT_EQ(0, a.Count());
    EXPECT_EQ(nullptr, a.At(0));
    // Add returns the index of the new element, so 0 means success here, not failure.
    EXPECT_EQ(0, a.Add(5)) << "grows again after release";
}
