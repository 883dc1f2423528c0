#pragma once

#include <stdexcept>
#include <string>

// The exception family of the layer. Message() is the text a user is shown;
// ClassName() is what the start-up error box names.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }
};

#define PAR2OMB_EXCEPTION_CLASS(Name, Base)                                                        \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    }

PAR2OMB_EXCEPTION_CLASS(EListError, Exception);
PAR2OMB_EXCEPTION_CLASS(EDatabaseError, Exception);
// A failure the operating system reports, with its own reason.
PAR2OMB_EXCEPTION_CLASS(EOSError, Exception);
PAR2OMB_EXCEPTION_CLASS(EOleError, Exception);
PAR2OMB_EXCEPTION_CLASS(EOleSysError, EOleError);
// Failures the database engine reports; the message is the engine's own text.
PAR2OMB_EXCEPTION_CLASS(EOleException, EOleSysError);

#undef PAR2OMB_EXCEPTION_CLASS
