#pragma once

// The general exceptions of the class code. They are thrown by value and caught as std::exception where
// something can be done about them; ShowSystemError() is the common place that tells the user.

#include <exception>

namespace Helper {

class CExceptionInvalidParameter : public std::exception
{
public:
    const char* what() const noexcept override;
};

class CExceptionIOFailure : public std::exception
{
public:
    const char* what() const noexcept override;
};

class CExceptionInvalidImageMetric : public std::exception
{
public:
    const char* what() const noexcept override;
};

// A modal critical box without parent: "Critical Error" / "A system error has occurred: <what()>." with a
// single OK button and no default button; returns when the user closes it. Goes through the modal answer
// hook, so a test answers it instead of a user. The texts are English on purpose: they report faults.
void ShowSystemError(const std::exception& e);

}  // namespace Helper
