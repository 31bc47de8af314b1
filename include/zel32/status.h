/* Status codes returned by every export; 0 is success. Each comes with the text a caller
   shows for it and what it means; the library itself returns only 32001, 32004 to 32007,
   32102, 32104 to 32106, 32172, 32196, 32250 and 32258, every other failure is the host's,
   passed on unchanged. */
#ifndef ZEL32_STATUS_H
#define ZEL32_STATUS_H

enum ZelStatus {
    /* "Status: OK": success. */
    StatusOk = 0,
    /* "Connection Error": an open found no host window, message or section, no free session slot, or the host refused it. */
    StatusConnectionError = 32001,
    /* "Disconnect Error": the host reported a disconnect error. */
    StatusDisconnectError = 32002,
    /* "Bad Server Data": the host found the request's data unusable. */
    StatusBadServerData = 32003,
    /* "Server Error": the transport of an open or a close failed, or an open library reply held no status. */
    StatusServerError = 32004,
    /* "Fatal ZEL Error": the transport of a call failed: no answer, a reply that could not be parsed or held no status. */
    StatusFatalError = 32005,
    /* "Version Incompatible": the caller asked for an unknown interface version, or the host runs another one. */
    StatusVersionIncompatible = 32006,
    /* "Client Error": a class-pair call's reply status had another length than 4 bytes. */
    StatusClientError = 32007,
    /* "Security Error": the host reported a security error. */
    StatusSecurityError = 32008,
    /* "Flip Error": the host reported a flip error. */
    StatusFlipError = 32009,
    /* "Rotate Error": the host reported a rotate error. */
    StatusRotateError = 32010,
    /* "Move Error": the host reported a move error. */
    StatusMoveError = 32011,
    /* "Highlight Error": the host reported a highlight error. */
    StatusHighlightError = 32012,
    /* "Delete Error": the host reported a delete error. */
    StatusDeleteError = 32013,
    /* "Modify Error": the host reported a modify error. */
    StatusModifyError = 32014,
    /* "Create Error": the host reported a create error. */
    StatusCreateError = 32015,
    /* "Database Error": the host reported a database error. */
    StatusDatabaseError = 32016,
    /* "Invalid Conv Handle": the host refused a conv handle, a handle of the host's that this library never sends; passed on unchanged. */
    StatusInvalidConvHandle = 32101,
    /* "Server Terminated": the host ended the session; the library ends it on its side too. */
    StatusServerTerminated = 32102,
    /* "Low Memory": the host ran short of memory. */
    StatusLowMemory = 32103,
    /* "Already Connected": the host already has a session with this caller. */
    StatusAlreadyConnected = 32104,
    /* "No Connection": the context is null or its session identifier is 0; nothing was sent. TCloseDesign and TCloseLibrary answer it also for a context whose identifier is no longer live (a copy kept after its session was closed), which the calls that make requests answer with 32258. */
    StatusNoConnection = 32105,
    /* "Server Busy": the host cannot take a session now. */
    StatusServerBusy = 32106,
    /* "Illegal Operation": the host does not allow the operation (an item export reports it as 32172). */
    StatusIllegalOperation = 32121,
    /* "Bad Input": the host refused an argument. */
    StatusBadInput = 32122,
    /* "Array Too Small": a record's array is too small for what the host would write. */
    StatusArrayTooSmall = 32123,
    /* "Invalid Item ID": the host refused the item id. */
    StatusInvalidItemId = 32124,
    /* "Item Not Found": the host found no such item. */
    StatusItemNotFound = 32141,
    /* "Item Not Supported": the host does not support the operation on this item. */
    StatusItemNotSupported = 32142,
    /* "Illegal Item": the host refused the item. */
    StatusIllegalItem = 32143,
    /* "Shape Not Defined": the style has no shape on that layer. */
    StatusShapeNotDefined = 32144,
    /* "GetFirst Not Called": a Next call without its First call before it. */
    StatusGetFirstNotCalled = 32145,
    /* "GetComp Not Called": a component enumeration call without a component lookup before it. */
    StatusGetCompNotCalled = 32146,
    /* "GetNet Not Called": a net enumeration call without a net lookup before it. */
    StatusGetNetNotCalled = 32147,
    /* "No More Layers": the enumeration of layers is at its end. */
    StatusEndOfLayers = 32161,
    /* "No More Nets": the enumeration of nets is at its end. */
    StatusEndOfNets = 32162,
    /* "No More Items": the enumeration of items is at its end. */
    StatusEndOfItems = 32163,
    /* "No More Net Classes": the enumeration of net classes is at its end. */
    StatusEndOfNetClasses = 32164,
    /* "No More Class To Class Rules": the enumeration of class to class rules is at its end. */
    StatusEndOfClassToClassRules = 32165,
    /* "No More Rooms": the enumeration of rooms is at its end. */
    StatusEndOfRooms = 32166,
    /* "No More Room Points": the enumeration of room points is at its end. */
    StatusEndOfRoomPoints = 32167,
    /* "No More Components": the enumeration of components is at its end. */
    StatusEndOfComponents = 32168,
    /* "Invalid Angle": the host refused the angle. */
    StatusInvalidAngle = 32170,
    /* "Invalid Highlight Color": the host refused the highlight color. */
    StatusInvalidHighlightColor = 32171,
    /* "Invalid Item Type": an item export does not handle the item's type code; nothing was sent. */
    StatusInvalidItemType = 32172,
    /* "Invalid Justification": the host refused the justification. */
    StatusInvalidJustification = 32173,
    /* "Invalid Layer": the host refused the layer. */
    StatusInvalidLayer = 32174,
    /* "Invalid Location": the host refused the location. */
    StatusInvalidLocation = 32175,
    /* "Invalid Net Id": the host refused the net id. */
    StatusInvalidNetId = 32176,
    /* "Invalid Netname": the host refused the netname. */
    StatusInvalidNetName = 32177,
    /* "Invalid Padstyle": the host refused the padstyle. */
    StatusInvalidPadStyle = 32178,
    /* "Invalid Radius": the host refused the radius. */
    StatusInvalidRadius = 32180,
    /* "Invalid Refdes": the host refused the refdes. */
    StatusInvalidRefDes = 32181,
    /* "Invalid Rotation Angle": the host refused the rotation angle. */
    StatusInvalidRotationAngle = 32182,
    /* "Invalid TextStyle": the host refused the textstyle. */
    StatusInvalidTextStyle = 32183,
    /* "Invalid Width": the host refused the width. */
    StatusInvalidWidth = 32184,
    /* "Invalid Layer Name": the host refused the layer name. */
    StatusInvalidLayerName = 32185,
    /* "Invalid Component Name": the host refused the component name. */
    StatusInvalidComponentName = 32186,
    /* "Mismatched Part Numbers": the part numbers do not match. */
    StatusMismatchedPartNumbers = 32187,
    /* "Mismatched Pin Numbers": the pin numbers do not match. */
    StatusMismatchedPinNumbers = 32188,
    /* "Mismatched Component Type": the component types do not match. */
    StatusMismatchedComponentType = 32189,
    /* "Mismatched Hetero": the host reported a hetero mismatch. */
    StatusMismatchedHetero = 32190,
    /* "Invalid Line Style": the host refused the line style. */
    StatusInvalidLineStyle = 32191,
    /* "Invalid Pin Length": the host refused the pin length. */
    StatusInvalidPinLength = 32192,
    /* "Invalid Pin Style": the host refused the pin style. */
    StatusInvalidPinStyle = 32193,
    /* "Invalid Alt Type": the host refused the alt type. */
    StatusInvalidAltType = 32194,
    /* "Invalid Net Class Name": the host refused the net class name. */
    StatusInvalidNetClassName = 32195,
    /* "Invalid Class To Class Id": a class id below 1. */
    StatusInvalidClassToClassId = 32196,
    /* "Invalid Net Class Id": the host refused the net class id. */
    StatusInvalidNetClassId = 32197,
    /* "Invalid Layer Id": the host refused the layer id. */
    StatusInvalidLayerId = 32198,
    /* "Invalid Room Name": the host refused the room name. */
    StatusInvalidRoomName = 32199,
    /* "Invalid Attribute Value": the host refused the attribute value. */
    StatusInvalidAttributeValue = 32200,
    /* "Invalid Attribute Name": the host refused the attribute name. */
    StatusInvalidAttributeName = 32201,
    /* "Duplicate Attribute": the attribute is already in use. */
    StatusDuplicateAttribute = 32205,
    /* "Duplicate Netname": the netname is already in use. */
    StatusDuplicateNetName = 32206,
    /* "Duplicate Net Class Name": the net class name is already in use. */
    StatusDuplicateNetClassName = 32207,
    /* "Duplicate Class To Class Name": the class to class name is already in use. */
    StatusDuplicateClassToClassName = 32208,
    /* "Duplicate Refdes": the refdes is already in use. */
    StatusDuplicateRefDes = 32209,
    /* "Component Not Found": the host found no such component. */
    StatusComponentNotFound = 32215,
    /* "Layer Not Found": the host found no such layer. */
    StatusLayerNotFound = 32216,
    /* "Net Not Found": the host found no such net. */
    StatusNetNotFound = 32217,
    /* "Net Not Empty": the net still has nodes. */
    StatusNetNotEmpty = 32218,
    /* "Net Exists": a net of that name exists already. */
    StatusNetExists = 32219,
    /* "Net Conflict": the object belongs to another net. */
    StatusNetConflict = 32220,
    /* "Net Class Not Found": the host found no such net class. */
    StatusNetClassNotFound = 32221,
    /* "Net Class Not Empty": the net class still has nets. */
    StatusNetClassNotEmpty = 32222,
    /* "Net Class Exists": a net class of that name exists already. */
    StatusNetClassExists = 32223,
    /* "Class To Class Not Found": the host found no such class to class. */
    StatusClassToClassNotFound = 32224,
    /* "Room Not Found": the host found no such room. */
    StatusRoomNotFound = 32225,
    /* "Point Not Found": the host found no such point. */
    StatusPointNotFound = 32226,
    /* "Component Cache Conflict": the component conflicts with the design's copy of it. */
    StatusComponentCacheConflict = 32230,
    /* "Library Not Open": no library is open. */
    StatusLibraryNotOpen = 32231,
    /* "Item Outside Workspace": the item would lie outside the workspace. */
    StatusItemOutsideWorkspace = 32232,
    /* "No Attached Pattern": the component has no pattern attached. */
    StatusNoAttachedPattern = 32233,
    /* "Too Few Pins": the component has too few pins. */
    StatusTooFewPins = 32234,
    /* "Pindes Not Found": the host found no such pindes. */
    StatusPinDesNotFound = 32235,
    /* "Name Too Long": a name is longer than the host takes. */
    StatusNameTooLong = 32236,
    /* "Print Job Not Found": the host found no such print job. */
    StatusPrintJobNotFound = 32237,
    /* "No Print Jobs Selected": no print job is selected. */
    StatusNoPrintJobsSelected = 32238,
    /* "Unable to open file": the host could not open the file. */
    StatusUnableToOpenFile = 32239,
    /* "Invalid Library Name": the library path is null, empty, or 260 characters or longer. */
    StatusInvalidLibraryName = 32250,
    /* "Unable to open Library": the host could not open the library. */
    StatusUnableToOpenLibrary = 32251,
    /* "Component Already Open": a component is open already. */
    StatusComponentAlreadyOpen = 32252,
    /* "Open Component Not Called": a component call without TOpenComponent before it. */
    StatusOpenComponentNotCalled = 32253,
    /* "Save Component Failed": the host could not save the component. */
    StatusSaveComponentFailed = 32254,
    /* "Library is READ Only": the library cannot be written. */
    StatusLibraryReadOnly = 32255,
    /* "Save Symbol Failed": the host could not save the symbol. */
    StatusSaveSymbolFailed = 32256,
    /* "Save Pattern Failed": the host could not save the pattern. */
    StatusSavePatternFailed = 32257,
    /* "Internal Parameter Error": a null argument, or a reply without the status, record or item the call reads; so also a call on a context whose non-zero identifier is no longer live (a copy kept after its session was closed), which sends nothing and finds the reply empty. */
    StatusInternalParameterError = 32258,
    /* "Invalid Pin Number": the host refused the pin number. */
    StatusInvalidPinNumber = 32279,
};

#endif
