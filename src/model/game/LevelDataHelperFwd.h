#pragma once
// Names from LevelDataHelper.h for headers that only refer to them (the
// listener check's reporter, the facade itself); LevelDataHelper.h holds the
// definitions.
class LevelDataHelper;
class ISellableFacility;
class IVerifyEventHandlers;
