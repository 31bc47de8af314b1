/*
 * Maps the library's numeric status codes to display texts through one constant table kept in
 * ascending code order. StatusText binary-searches the table and falls back to a generated
 * "Status: <code>" text for any code without an entry, so every int32_t yields some text.
 * StatusTextTable hands out the same array with its element count, so callers that list or check
 * the entries see exactly what StatusText searches.
 */
#include "ferlow/StatusText.h"

#include <algorithm>
#include <iterator>

#include "zel32/status.h"

namespace ferlow {
namespace {

// Entries must stay sorted by ascending code with no code listed twice. StatusText finds entries
// with lower_bound, so an entry out of order can be missed and get the fallback text, and of two
// entries with the same code only the first is reached. The texts are string literals with static
// lifetime, so their pointers stay valid for the whole run.
const StatusTextEntry kStatusTexts[] = {
    {StatusOk, "Status: OK"},
    {StatusConnectionError, "Connection Error"},
    {StatusDisconnectError, "Disconnect Error"},
    {StatusBadServerData, "Bad Server Data"},
    {StatusServerError, "Server Error"},
    {StatusFatalError, "Fatal ZEL Error"},
    {StatusVersionIncompatible, "Version Incompatible"},
    {StatusClientError, "Client Error"},
    {StatusSecurityError, "Security Error"},
    {StatusFlipError, "Flip Error"},
    {StatusRotateError, "Rotate Error"},
    {StatusMoveError, "Move Error"},
    {StatusHighlightError, "Highlight Error"},
    {StatusDeleteError, "Delete Error"},
    {StatusModifyError, "Modify Error"},
    {StatusCreateError, "Create Error"},
    {StatusDatabaseError, "Database Error"},
    {StatusInvalidConvHandle, "Invalid Conv Handle"},
    {StatusServerTerminated, "Server Terminated"},
    {StatusLowMemory, "Low Memory"},
    {StatusAlreadyConnected, "Already Connected"},
    {StatusNoConnection, "No Connection"},
    {StatusServerBusy, "Server Busy"},
    {StatusIllegalOperation, "Illegal Operation"},
    {StatusBadInput, "Bad Input"},
    {StatusArrayTooSmall, "Array Too Small"},
    {StatusInvalidItemId, "Invalid Item ID"},
    {StatusItemNotFound, "Item Not Found"},
    {StatusItemNotSupported, "Item Not Supported"},
    {StatusIllegalItem, "Illegal Item"},
    {StatusShapeNotDefined, "Shape Not Defined"},
    {StatusGetFirstNotCalled, "GetFirst Not Called"},
    {StatusGetCompNotCalled, "GetComp Not Called"},
    {StatusGetNetNotCalled, "GetNet Not Called"},
    {StatusEndOfLayers, "No More Layers"},
    {StatusEndOfNets, "No More Nets"},
    {StatusEndOfItems, "No More Items"},
    {StatusEndOfNetClasses, "No More Net Classes"},
    {StatusEndOfClassToClassRules, "No More Class To Class Rules"},
    {StatusEndOfRooms, "No More Rooms"},
    {StatusEndOfRoomPoints, "No More Room Points"},
    {StatusEndOfComponents, "No More Components"},
    {StatusInvalidAngle, "Invalid Angle"},
    {StatusInvalidHighlightColor, "Invalid Highlight Color"},
    {StatusInvalidItemType, "Invalid Item Type"},
    {StatusInvalidJustification, "Invalid Justification"},
    {StatusInvalidLayer, "Invalid Layer"},
    {StatusInvalidLocation, "Invalid Location"},
    {StatusInvalidNetId, "Invalid Net Id"},
    {StatusInvalidNetName, "Invalid Netname"},
    {StatusInvalidPadStyle, "Invalid Padstyle"},
    {StatusInvalidRadius, "Invalid Radius"},
    {StatusInvalidRefDes, "Invalid Refdes"},
    {StatusInvalidRotationAngle, "Invalid Rotation Angle"},
    {StatusInvalidTextStyle, "Invalid TextStyle"},
    {StatusInvalidWidth, "Invalid Width"},
    {StatusInvalidLayerName, "Invalid Layer Name"},
    {StatusInvalidComponentName, "Invalid Component Name"},
    {StatusMismatchedPartNumbers, "Mismatched Part Numbers"},
    {StatusMismatchedPinNumbers, "Mismatched Pin Numbers"},
    {StatusMismatchedComponentType, "Mismatched Component Type"},
    {StatusMismatchedHetero, "Mismatched Hetero"},
    {StatusInvalidLineStyle, "Invalid Line Style"},
    {StatusInvalidPinLength, "Invalid Pin Length"},
    {StatusInvalidPinStyle, "Invalid Pin Style"},
    {StatusInvalidAltType, "Invalid Alt Type"},
    {StatusInvalidNetClassName, "Invalid Net Class Name"},
    {StatusInvalidClassToClassId, "Invalid Class To Class Id"},
    {StatusInvalidNetClassId, "Invalid Net Class Id"},
    {StatusInvalidLayerId, "Invalid Layer Id"},
    {StatusInvalidRoomName, "Invalid Room Name"},
    {StatusInvalidAttributeValue, "Invalid Attribute Value"},
    {StatusInvalidAttributeName, "Invalid Attribute Name"},
    {StatusDuplicateAttribute, "Duplicate Attribute"},
    {StatusDuplicateNetName, "Duplicate Netname"},
    {StatusDuplicateNetClassName, "Duplicate Net Class Name"},
    {StatusDuplicateClassToClassName, "Duplicate Class To Class Name"},
    {StatusDuplicateRefDes, "Duplicate Refdes"},
    {StatusComponentNotFound, "Component Not Found"},
    {StatusLayerNotFound, "Layer Not Found"},
    {StatusNetNotFound, "Net Not Found"},
    {StatusNetNotEmpty, "Net Not Empty"},
    {StatusNetExists, "Net Exists"},
    {StatusNetConflict, "Net Conflict"},
    {StatusNetClassNotFound, "Net Class Not Found"},
    {StatusNetClassNotEmpty, "Net Class Not Empty"},
    {StatusNetClassExists, "Net Class Exists"},
    {StatusClassToClassNotFound, "Class To Class Not Found"},
    {StatusRoomNotFound, "Room Not Found"},
    {StatusPointNotFound, "Point Not Found"},
    {StatusComponentCacheConflict, "Component Cache Conflict"},
    {StatusLibraryNotOpen, "Library Not Open"},
    {StatusItemOutsideWorkspace, "Item Outside Workspace"},
    {StatusNoAttachedPattern, "No Attached Pattern"},
    {StatusTooFewPins, "Too Few Pins"},
    {StatusPinDesNotFound, "Pindes Not Found"},
    {StatusNameTooLong, "Name Too Long"},
    {StatusPrintJobNotFound, "Print Job Not Found"},
    {StatusNoPrintJobsSelected, "No Print Jobs Selected"},
    {StatusUnableToOpenFile, "Unable to open file"},
    {StatusInvalidLibraryName, "Invalid Library Name"},
    {StatusUnableToOpenLibrary, "Unable to open Library"},
    {StatusComponentAlreadyOpen, "Component Already Open"},
    {StatusOpenComponentNotCalled, "Open Component Not Called"},
    {StatusSaveComponentFailed, "Save Component Failed"},
    {StatusLibraryReadOnly, "Library is READ Only"},
    {StatusSaveSymbolFailed, "Save Symbol Failed"},
    {StatusSavePatternFailed, "Save Pattern Failed"},
    {StatusInternalParameterError, "Internal Parameter Error"},
    {StatusInvalidPinNumber, "Invalid Pin Number"},
};

}  // namespace

// Writes the entry count through count, which must not be null, and returns the first entry; the
// array lives for the whole run, so the pointer may be kept.
const StatusTextEntry* StatusTextTable(size_t* count) {
    *count = std::size(kStatusTexts);
    return kStatusTexts;
}

// Returns the text by value, so the generated fallback and the table texts come back the same way.
std::string StatusText(int32_t code) {
    const auto end = std::end(kStatusTexts);
    // The comparator puts an entry before the value when its code is smaller, so found is the
    // first entry whose code is not less than code, or end when every code is smaller.
    const auto found = std::lower_bound(
        std::begin(kStatusTexts), end, code,
        [](const StatusTextEntry& entry, int32_t value) { return entry.code < value; });
    // lower_bound gives only the insertion point, so the code must be compared too; a code falling
    // between two entries lands on the larger one and fails this test.
    if (found != end && found->code == code) return found->text;
    // Fallback for codes with no entry: if 12345 has no entry the result is "Status: 12345", and a
    // negative code keeps its sign, as in "Status: -7".
    return "Status: " + std::to_string(code);
}

}  // namespace ferlow
