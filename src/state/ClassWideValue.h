#pragma once
// What every class-wide value of the game is made of: it registers itself when it is made and
// knows how to return to its first value, so one call gives every class a fresh process's values
// and a value added to any class is covered without a list to keep.
// The registry is a function-local static, made by the first registration: a value defined in
// any translation unit, in any order of static initialisation, finds it ready.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace state {

class ClassWideValue {
public:
    ClassWideValue(const ClassWideValue&) = delete;
    ClassWideValue& operator=(const ClassWideValue&) = delete;

    // Every value still alive back to its first value, in the order they were made. Call it only
    // where nothing else runs: no engine, no thread of a live connection.
    static void ResetAll() {
        for (ClassWideValue* value : registry()) value->ResetToFirst();
    }
    static std::size_t registered() { return registry().size(); }

protected:
    ClassWideValue() { registry().push_back(this); }
    ~ClassWideValue() { // a value that outlives no scope (a test's own) leaves with it
        auto& all = registry();
        if (const auto found = std::find(all.rbegin(), all.rend(), this); found != all.rend()) all.erase(std::next(found).base());
    }

    virtual void ResetToFirst() = 0;

private:
    // Destroyed after every value made after it, which is every value: none outlives it.
    static std::vector<ClassWideValue*>& registry() {
        static std::vector<ClassWideValue*> all;
        return all;
    }
};

} // namespace state
