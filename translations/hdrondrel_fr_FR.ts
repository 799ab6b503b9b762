<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Dateifehler:</source>
        <translation>Erreur de fichier :</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Un fichier n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht gelesen werden</source>
        <translation>Un fichier n&apos;a pas pu être lu</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Ladevorgang</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Vérification du fichier</translation>
    </message>
    <message>
        <source>Lade Bild</source>
        <translation>Chargement de l&apos;image</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Le fichier n&apos;est pas une image</translation>
    </message>
</context>
<context>
    <name>GUI::CLineEdit</name>
    <message>
        <source>tooltip LineEdit Clear Button</source>
        <translation>Effacer la saisie</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Choisir un dégradé prédéfini</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Appliquer ce dégradé prédéfini</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Fermer la fenêtre</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informations</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>est enregistré en .tif 8 bits.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>est enregistré en .png 8 bits.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>est enregistré en .jpg 8 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>est enregistré en .tiff 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>est enregistré en .png 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>est enregistré en .jp2 16 bits.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>est enregistré en .ppm 16 bits.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>est enregistré en HDR .hdr.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>est enregistré en OpenEXR .exr.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>est enregistré en .tif32 32 bits.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>est enregistré en .pfm 32 bits.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Enregistrement réussi</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Erreur de fichier :</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Mémoire insuffisante pour l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Mémoire insuffisante pour recadrer l&apos;image.</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>Une erreur s&apos;est produite, consultez le journal ou continuez</translation>
    </message>
</context>
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Le fichier image n&apos;a pas pu être rechargé</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Le fichier image rechargé n&apos;a pas la résolution attendue</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Mémoire disponible insuffisante.</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>Ausgewogen</source>
        <translation>Équilibré</translation>
    </message>
    <message>
        <source>Klare Fernsicht</source>
        <translation>Vue lointaine dégagée</translation>
    </message>
    <message>
        <source>Klare Linien</source>
        <translation>Lignes nettes</translation>
    </message>
    <message>
        <source>Sanfte Haut</source>
        <translation>Peau douce</translation>
    </message>
    <message>
        <source>Grafik</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Selen kühl</source>
        <translation>Sélénium froid</translation>
    </message>
    <message>
        <source>Dramatisch</source>
        <translation>Dramatique</translation>
    </message>
    <message>
        <source>Leuchtende Lichter</source>
        <translation>Hautes lumières éclatantes</translation>
    </message>
    <message>
        <source>Harter Kontrast</source>
        <translation>Contraste dur</translation>
    </message>
    <message>
        <source>Verkehrte Welt</source>
        <translation>Monde à l&apos;envers</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>natural</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>artistic</source>
        <translation>Artistique</translation>
    </message>
    <message>
        <source>tone</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>fx</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>lightfx</source>
        <translation>Effet de lumière</translation>
    </message>
    <message>
        <source>street</source>
        <translation>Photo de rue</translation>
    </message>
    <message>
        <source>surreal</source>
        <translation>Surréaliste</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Klassisch</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Grafisch</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>Drama</source>
        <translation>Drame</translation>
    </message>
    <message>
        <source>Licht</source>
        <translation>Lumière</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bilder laden</source>
        <translation>Chargement des images</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>HDRShortcutWindow</name>
    <message>
        <source>Category [Menu]</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Enregistrer le projet sous</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Enregistrer l'image résultat</translation>
    </message>
    <message>
        <source>[Menu]printResultImageAct</source>
        <translation>Imprimer l'image résultat</translation>
    </message>
    <message>
        <source>[Menu]clipboardResultImageAct</source>
        <translation>Copier l'image résultat dans le presse-papiers</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Envoyer l'image résultat vers</translation>
    </message>
    <message>
        <source>[Menu]createExposureSeriesAct</source>
        <translation>Créer une série d'expositions</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Définir un point d'annulation</translation>
    </message>
    <message>
        <source>[Menu]timelineWindowAct</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>[Menu]rawModuleAct</source>
        <translation>Module RAW</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Restaurer la disposition des fenêtres par défaut</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>[Menu]batchProcessingAct</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Page d'accueil</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>À propos du programme</translation>
    </message>
    <message>
        <source>[Menu]showInfoAct</source>
        <translation>Afficher les informations</translation>
    </message>
    <message>
        <source>[Menu]showExifAct</source>
        <translation>Afficher les données EXIF</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Afficher l'histogramme</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>[Menu]frameColorAct</source>
        <translation>Couleur du cadre</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[Other]zoomFitToScreen</source>
        <translation>Ajuster à l'écran</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>[Other]realtimeMode</source>
        <translation>Mode temps réel</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Verrouiller la loupe</translation>
    </message>
    <message>
        <source>Category [RawModule]</source>
        <translation>Module RAW</translation>
    </message>
    <message>
        <source>[RawModule]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[RawModule]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Category [HistoryViewer]</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>[HistoryViewer]previousPage</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>[HistoryViewer]nextPage</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>[HistoryViewer]toStart</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>[HistoryViewer]toEnd</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>[HistoryViewer]toPrev</source>
        <translation>Entrée précédente</translation>
    </message>
    <message>
        <source>[HistoryViewer]toNext</source>
        <translation>Entrée suivante</translation>
    </message>
    <message>
        <source>Category [HDRAlgorithmBrowser]</source>
        <translation>Navigateur d'algorithmes</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveLeft</source>
        <translation>Déplacer vers la gauche</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveRight</source>
        <translation>Déplacer vers la droite</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveUp</source>
        <translation>Déplacer vers le haut</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]moveDown</source>
        <translation>Déplacer vers le bas</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toStart</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]toCenter</source>
        <translation>Au centre</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>[HDRAlgorithmBrowser]reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Category [SelectivePainter]</source>
        <translation>Peinture sélective</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[SelectivePainter]zoom1To1</source>
        <translation>Zoom 1:1</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAdd</source>
        <translation>Mode de peinture : ajouter</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeAddClip</source>
        <translation>Mode de peinture : ajouter dans les contours</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtract</source>
        <translation>Mode de peinture : retirer</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSubtractClip</source>
        <translation>Mode de peinture : retirer dans les contours</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeSmooth</source>
        <translation>Mode de peinture : lisser</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModePick</source>
        <translation>Mode de peinture : pipette</translation>
    </message>
    <message>
        <source>[SelectivePainter]paintModeFill</source>
        <translation>Mode de peinture : remplir</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeFill</source>
        <translation>Mode du pinceau : remplir</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushModeRaycast</source>
        <translation>Mode du pinceau : rayons</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizeMinusB</source>
        <translation>Réduire la taille du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSizePlusB</source>
        <translation>Augmenter la taille du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityMinus</source>
        <translation>Réduire l'opacité du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushOpacityPlus</source>
        <translation>Augmenter l'opacité du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectMinus</source>
        <translation>Réduire la détection des contours</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushEdgeDetectPlus</source>
        <translation>Augmenter la détection des contours</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessMinus</source>
        <translation>Réduire la douceur du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]brushSoftnessPlus</source>
        <translation>Augmenter la douceur du pinceau</translation>
    </message>
    <message>
        <source>[SelectivePainter]undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>[SelectivePainter]toggleMaskOpacity</source>
        <translation>Basculer l'opacité du masque</translation>
    </message>
    <message>
        <source>Category [StencilPainter]</source>
        <translation>Tampons</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>[StencilPainter]zoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>[StencilPainter]moveLeft</source>
        <translation>Déplacer vers la gauche</translation>
    </message>
    <message>
        <source>[StencilPainter]moveRight</source>
        <translation>Déplacer vers la droite</translation>
    </message>
    <message>
        <source>[StencilPainter]moveUp</source>
        <translation>Déplacer vers le haut</translation>
    </message>
    <message>
        <source>[StencilPainter]moveDown</source>
        <translation>Déplacer vers le bas</translation>
    </message>
    <message>
        <source>[StencilPainter]selectPrevious</source>
        <translation>Sélectionner le précédent</translation>
    </message>
    <message>
        <source>[StencilPainter]selectNext</source>
        <translation>Sélectionner le suivant</translation>
    </message>
    <message>
        <source>[StencilPainter]enableStencils</source>
        <translation>Activer ou désactiver les tampons</translation>
    </message>
    <message>
        <source>[StencilPainter]newStencil</source>
        <translation>Nouveau tampon</translation>
    </message>
    <message>
        <source>[StencilPainter]deleteSelected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>[StencilPainter]sizePlus</source>
        <translation>Augmenter la taille</translation>
    </message>
    <message>
        <source>[StencilPainter]sizeMinus</source>
        <translation>Réduire la taille</translation>
    </message>
    <message>
        <source>Category [GeometryPainter]</source>
        <translation>Masques géométriques</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveLeft</source>
        <translation>Déplacer vers la gauche</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveRight</source>
        <translation>Déplacer vers la droite</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveUp</source>
        <translation>Déplacer vers le haut</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveDown</source>
        <translation>Déplacer vers le bas</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectPrevious</source>
        <translation>Sélectionner le précédent</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectNext</source>
        <translation>Sélectionner le suivant</translation>
    </message>
    <message>
        <source>[GeometryPainter]deleteSelected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayNone</source>
        <translation>N'en afficher aucun</translation>
    </message>
    <message>
        <source>[GeometryPainter]displaySelected</source>
        <translation>Afficher la sélection</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayAll</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Déplacer vers la gauche</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Déplacer vers la droite</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Déplacer vers le haut</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Déplacer vers le bas</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Liste des raccourcis clavier</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Ouvre la liste sous forme de fichier HTML dans le navigateur</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Flèche haut</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Flèche bas</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME ZALMO</source>
        <translation>Tessaro</translation>
    </message>
    <message>
        <source>ZALMO VERSION_PRO</source>
        <translation>Pro</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulé</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Montre la répartition de la luminosité dans l'image.</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Montre la répartition de la composante rouge dans l'image.</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Montre la répartition de la composante verte dans l'image.</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Montre la répartition de la composante bleue dans l'image.</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Montre l'histogramme cumulé : chaque colonne contient aussi toutes les valeurs plus sombres.</translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>Ouvrir le lieu sur une carte</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Ouvre le lieu de prise de vue sur une carte dans le navigateur web.</translation>
    </message>
</context>
</TS>
