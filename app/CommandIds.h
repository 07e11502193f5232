// The editor's own command and window identifiers. File commands, Exit and
// About use the toolkit's standard identifiers.
#pragma once

enum CommandId : int {
    kIdPollTimer = 6001,
    kIdExportSceneBank = 6002,
    kIdViewDmx = 6003,
    kIdGrabDmx = 6004,
    kIdMergeDmx = 6005,
    kIdSettings = 6006,
    kIdImport = 6007,
    kIdExport = 6008,

    kIdRecordStep = 6010,
    kIdAddStep = 6011,
    kIdDeleteStep = 6012,
    kIdClearCuelist = 6013,
    kIdClearEditor = 6014,
    kIdPreheatEdit = 6015,
    kIdPreheatStore = 6016,
    kIdPreheatClear = 6017,
    kIdMaskEdit = 6018,
    kIdMaskStore = 6019,
    kIdMaskClear = 6020,
    kIdFineChannels = 6021,

    // The frame's event table takes kIdViewModeB to kIdViewModeGripPanel as one range, so the six
    // modes must stay consecutive.
    kIdViewModeB = 6024,
    kIdViewModeF = 6025,
    kIdViewModeBF = 6026,
    kIdViewModeDin = 6027,
    kIdViewModePartnerMini = 6028,
    kIdViewModeGripPanel = 6029,

    kIdCueNotebook = 6030,
    kIdFirstCueList = 6031, // cuelist i has kIdFirstCueList + i
    // Inclusive end of the run: 6031 to 6060 gives room for cuelist indexes 0 to 29.
    kIdLastCueList = 6060,
    kIdDeviceDisplay = 6062,
    kIdChannelEditor = 6063,

    kIdKeypad0 = 6065, // digit d has kIdKeypad0 + d
    kIdKeypadPlus = 6075,
    kIdKeypadMinus = 6076,
    kIdKeypadThru = 6077,
    kIdKeypadAt = 6078,
    kIdKeypadFull = 6079,
    kIdKeypadBackspace = 6080,
    kIdKeypadEnter = 6081,
    kIdKeypadFixture = 6082, // the numbers after it are fixtures of the patch

    kIdRestoreBackup = 6100,
    kIdInputFromOla = 6101,

    kIdViewTimeline = 6140,
    kIdTimeline = 6141, // the "Timeline" pane

    kIdNextPage = 6150, // the cue notebook's pages, from the keyboard
    kIdPreviousPage = 6151,

    kIdPreviewPlayPause = 6180,
    kIdPreviewStop = 6181,
    kIdPreviewNextStep = 6182,
    kIdOutputToOla = 6183,
    kIdOlaUniverse = 6184,
    kIdViewPreview = 6185,
    kIdPreviewTimer = 6186,
    kIdPreviewDisplay = 6187,
    kIdPreviewLoop = 6188,

    kIdCopySteps = 6190,
    kIdCutSteps = 6191,
    kIdPasteSteps = 6192,
    kIdInsertStep = 6193,
    kIdMoveStepsUp = 6194,
    kIdMoveStepsDown = 6195,
    kIdCopyCuelist = 6196,
    kIdSwapCuelists = 6197,
    kIdPatch = 6200,
    kIdNameCuelist = 6201,

    kIdFirstCuePage = 6210, // cuelist i's notebook page has kIdFirstCuePage + i
    kIdLastCuePage = 6239,
};
