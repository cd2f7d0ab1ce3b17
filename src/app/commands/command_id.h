#pragma once

namespace quintor {

/// Every command of the main window, in menu order. The number is also the id of its status-bar text.
enum class CommandId {
    // File
    NewProject = 121,
    OpenProject = 124,
    Save = 135,
    SaveAs = 132,
    PhotographImport = 148,
    OpenPhotographs = 123,
    OpenAllPhotos = 153,
    LoadSaveCamera = 181,
    ExportDXF = 113,
    ExportVRML = 187,
    ExportCameraStations = 166,
    Exit = 112,
    // Edit
    Undo = 140,
    DeleteSelection = 111,
    SelectAll = 136,
    SelectItems = 160,
    // Layout
    OpenPlanning = 147,
    OpenSelectedPhotos = 149,
    AddCameraStation = 101,
    SetCameraTilt = 145,
    ShowCameraStationInfo = 167,
    // Marking
    MarkPoints = 120,
    MarkLines = 119,
    CreateSurfaces = 138,
    MarkFiducials = 163,
    ImageEnhance = 168,
    // Referencing
    ReferencePoints = 159,
    UnreferenceSelected = 158,
    PointAuditSelected = 164,
    PointAuditAll = 165,
    // Project
    ProjectInformation = 107,
    Process = 129,
    AuditStatistics = 154,
    ScaleRotate = 144,
    Measure = 156,
    Open3DViewer = 180,
    // Display
    ShowSurfaces = 157,
    ShowPointIds = 174,
    // Window
    TileWindows = 139,
    Cascade = 106,
    ArrangeIcons = 103,
    IconizeAll = 117,
    ZoomToFit = 146,
    ZoomToFitAll = 170,
    ZoomIn = 141,
    ZoomOut = 142,
    ZoomToArea = 169,
    Pan = 161,
    // Help
    ShowHelpContents = 114,
    SearchHelp = 115,
    ShowAbout = 100,
    AboutAltus = 189,
};

} // namespace quintor
