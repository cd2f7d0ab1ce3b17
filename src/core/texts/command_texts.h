/*
 * Supplies constant pairs of id and pattern in nine groups, one for each menu, with the menu's own
 * text at the head of its group. The menu ids run from 1001 to 1009 in the order of the groups,
 * while the command ids lie between 100 and 189 in no order. The id is what ties a text to its
 * command, so an entry may move within the file but must keep its number. No pattern holds a
 * placeholder, so FormatText needs no arguments here.
 */
#pragma once

#include "core/text.h"

/// What the status bar says about each menu and command. The text of a command has the command's id.
namespace quintor::texts {

inline constexpr Text fileMenuTip{1001, "Save and read files from disk."};
inline constexpr Text newProjectTip{121, "Create a new project."};
inline constexpr Text openProjectTip{124, "Open an existing project."};
inline constexpr Text saveTip{135, "Save a project to disk."};
// Differs from the previous text in the new file name, the one thing that lets the user tell the
// two save commands apart.
inline constexpr Text saveAsTip{132, "Save a project to disk with a new file name."};
inline constexpr Text photographImportTip{148, "Open the image import window."};
inline constexpr Text openPhotographsTip{123, "Display project photographs dialog."};
inline constexpr Text openAllPhotosTip{153, "Open and tile all photographs."};
inline constexpr Text loadSaveCameraTip{181, "Create, load or modify the camera used in this project."};
// The three export texts name different content: this one the 3D data, the next also the
// photographs, and the last just the camera positions and directions, as plain text.
inline constexpr Text exportDXFTip{113, "Create a 3D DXF file from the project 3D data."};
inline constexpr Text exportVRMLTip{187, "Create a VRML file from the project 3D data and photographs."};
inline constexpr Text exportCameraStationsTip{166, "Create a text file containing camera positions and directions."};
inline constexpr Text exitTip{112, "Exit the program."};

inline constexpr Text editMenuTip{1002, "Select items, delete items and undo changes."};
inline constexpr Text undoTip{140, "Reverse the operation just completed."};
inline constexpr Text deleteSelectionTip{111, "Delete the selected item(s)."};
inline constexpr Text selectAllTip{136, "Select all items in the active window."};
// Texts with the word "mode" describe a way of working that the user enters, as opposed to an
// action carried out once. The marking, referencing, measuring, zooming and panning texts follow
// the same wording.
inline constexpr Text selectItemsTip{160, "Select items mode."};

inline constexpr Text layoutMenuTip{1003, "Establish and plan Camera Station Positions."};
inline constexpr Text openPlanningTip{147, "Open the planning window."};
// Speaks of the photograph of a selected station, whereas the file menu's texts cover the dialog
// of photographs and the opening of all of them.
inline constexpr Text openSelectedPhotosTip{149, "Open the photograph associated with the selected station."};
inline constexpr Text addCameraStationTip{101, "Add a Camera Station to the layout."};
inline constexpr Text setCameraTiltTip{145, "Tilt the selected Camera Station."};
inline constexpr Text showCameraStationInfoTip{167, "Display information about the selected Camera Station."};

inline constexpr Text markingMenuTip{1004, "Mark features on photographs."};
inline constexpr Text markPointsTip{120, "Mark points mode."};
inline constexpr Text markLinesTip{119, "Mark lines mode."};
inline constexpr Text createSurfacesTip{138, "Mark surfaces mode."};
inline constexpr Text markFiducialsTip{163, "Mark fiducial points mode."};
inline constexpr Text imageEnhanceTip{168, "Adjust image contrast and brightness."};

inline constexpr Text referencingMenuTip{1005, "Reference and unreference points from one photograph to another."};
// The references made in this mode are what the next text offers to remove, for the selected
// points.
inline constexpr Text referencePointsTip{159,
                                         "Referencing mode: correlate points that appear on more than one photograph."};
inline constexpr Text unreferenceSelectedTip{158, "Remove the references of the selected points to other points."};
// This text and the next describe the same audit for two scopes, matching the two point audit
// titles in the audit texts.
inline constexpr Text pointAuditSelectedTip{164, "Display audit information about the selected points."};
inline constexpr Text pointAuditAllTip{165, "Display audit information about all points in the project."};

inline constexpr Text projectMenuTip{1006, "Manipulate, process and display the 3D project."};
inline constexpr Text projectInformationTip{107, "View and change various project information."};
inline constexpr Text processTip{129, "Process the project data to produce an accurate 3D model."};
inline constexpr Text auditStatisticsTip{154, "Display overall audit information on this project."};
// Speaks of a processed model, so the user is expected to have run the processing described two
// entries above.
inline constexpr Text scaleRotateTip{144, "Establish a coordinate system for a processed 3D model."};
inline constexpr Text measureTip{156, "Measure mode: display point positions, line lengths and areas."};
inline constexpr Text open3DViewerTip{180, "Open a window to view the 3D model."};

inline constexpr Text displayMenuTip{1007, "Change the way things are displayed."};
inline constexpr Text showSurfacesTip{157, "Show surface elements on photographs."};
inline constexpr Text showPointIdsTip{174, "Show point ID numbers on photographs."};

inline constexpr Text windowMenuTip{1008, "Position and zoom windows."};
inline constexpr Text tileWindowsTip{139, "Tile open windows."};
inline constexpr Text cascadeTip{106, "Cascade open windows."};
inline constexpr Text arrangeIconsTip{103, "Arrange iconized windows."};
inline constexpr Text iconizeAllTip{117, "Minimize all open windows."};
// Acts on the active window, the next text on all open ones; the rest of the wording is kept alike
// so that this difference stands out.
inline constexpr Text zoomToFitTip{146, "Zoom the active window so you can see its complete contents."};
inline constexpr Text zoomToFitAllTip{170, "Zoom all open windows so you can see their complete contents."};
// The wording of the zoom modes tells the user what to do with the mouse: click for this one and
// the next, draw a box for the third.
inline constexpr Text zoomInTip{141, "Zoom-in mode: zoom in around the click point."};
inline constexpr Text zoomOutTip{142, "Zoom-out mode: zoom out by clicking on a window."};
inline constexpr Text zoomToAreaTip{169, "Zoom area mode: zoom to display area of photograph in selected box."};
inline constexpr Text panTip{161, "Pan image mode: move a zoomed-in image around in its window."};

inline constexpr Text helpMenuTip{1009, "Get help on Quintor."};
inline constexpr Text showHelpContentsTip{114, "Show the Quintor help file index."};
inline constexpr Text searchHelpTip{115, "Search for help on a topic."};
inline constexpr Text showAboutTip{100, "Show information about the program."};
inline constexpr Text aboutAltusTip{189, "Learn more about how Quintor Altus differs from Kavo."};

} // namespace quintor::texts
