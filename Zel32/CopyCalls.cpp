// The three copy calls: four texts, status only. The source and target names travel in upper
// case; the library upper-cases copies of its own and never writes the caller's texts.
#include <string>

#include "Zel32/CallTemplate.h"
#include "zel32.h"

namespace zel {
namespace {

// A text with the letters a to z made A to Z and every other byte kept; null stays null.
class UpperCaseText {
public:
    explicit UpperCaseText(const char* text) : present_(text != nullptr) {
        if (!present_) return;
        text_ = text;
        for (char& c : text_) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const char* get() const { return present_ ? text_.c_str() : nullptr; }

private:
    bool present_;
    std::string text_;
};

int32_t CallCopy(SessionContext* context, const char* requestName, int32_t sourceNameParam,
                 int32_t targetNameParam, const char* sourceName, const char* sourceLibrary,
                 const char* targetName, const char* targetLibrary) {
    if (!HasSession(context)) return StatusNoConnection;
    const UpperCaseText source(sourceName);
    const UpperCaseText target(targetName);
    const std::initializer_list<Lead> texts = {
        TextKey(sourceNameParam, source.get()), TextKey(ParamSourceLibrary, sourceLibrary),
        TextKey(targetNameParam, target.get()), TextKey(ParamTargetLibrary, targetLibrary)};
    if (!LeadsPresent(texts)) return StatusInternalParameterError;
    ParameterBlock request;
    ParameterBlock reply;
    AddLeads(request, texts);
    return Exchange(context, requestName, request, reply);
}

}  // namespace
}  // namespace zel

#define ZEL_DEFINE_COPY(Name, SourceNameParam, TargetNameParam)                                 \
    ZEL_API int32_t ZEL_CALL Name(SessionContext* context, const char* sourceName,              \
                                  const char* sourceLibrary, const char* targetName,            \
                                  const char* targetLibrary) {                                  \
        return zel::CallCopy(context, "ZEL_" #Name, SourceNameParam, TargetNameParam, sourceName, \
                             sourceLibrary, targetName, targetLibrary);                         \
    }

ZEL_DEFINE_COPY(TCopyComponent, ParamSourceComponentName, ParamTargetComponentName)
ZEL_DEFINE_COPY(TCopySymbol, ParamSourceSymbolName, ParamTargetSymbolName)
ZEL_DEFINE_COPY(TCopyPattern, ParamSourcePatternName, ParamTargetPatternName)
